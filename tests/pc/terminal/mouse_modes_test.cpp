// Which terminals get the mouse modes: the answers to DECRQM where they came, else the name.
#include "pc/terminal/mouse_modes.h"

#include <gtest/gtest.h>

namespace {

TEST(MouseModes, TheAnswersHoldOverTheName) {
    struct mode_case {
        int sgr, tracking;
        const char* term;
        bool on;
    } cases[] = {
        {2, 2, "dumb", true},             // reset, can be set: whatever the name says
        {1, 3, nullptr, true},            // already set, always set
        {0, 2, "xterm-256color", false},  // SGR unknown to it, whatever the name
        {2, 4, "xterm", false},           // tracking can never be set
        {2, -1, "xterm", false},          // an answer for one mode only
        {-1, -1, "xterm-256color", true},
        {-1, -1, "xterm-kitty", true},
        {-1, -1, "tmux-256color", true},
        {-1, -1, "screen", true},
        {-1, -1, "st-256color", true},
        {-1, -1, "rxvt-unicode-256color", true},
        {-1, -1, "foot", true},
        {-1, -1, "linux", false},  // the console has no mouse reports of its own
        {-1, -1, "vt100", false},
        {-1, -1, "dumb", false},
        {-1, -1, "sterm", false},  // begins as st does, but is no st
        {-1, -1, "", false},
        {-1, -1, nullptr, false},
    };
    for (const mode_case& c : cases) {
        SCOPED_TRACE(c.term ? c.term : "(no TERM)");
        EXPECT_EQ(mouse_modes::available(c.sgr, c.tracking, c.term), c.on)
            << c.sgr << " " << c.tracking;
    }
}

}  // namespace
