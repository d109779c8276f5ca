// The terminal's answers to the questions asked at start: whether Alt sends ESC (DECRQM for
// xterm's mode 1036), whether it reports the mouse in the SGR form with button-event tracking
// (DECRQM for 1006 and 1002), whether it speaks the kitty keyboard protocol (CSI ? u), what colour
// its cursor is (OSC 12 ?, answered only where OSC 12 sets it), its device attributes (DA1) and
// where its cursor is (DSR 6n). Nearly every terminal answers the cursor report, also the
// minimal emulators and serial consoles that answer nothing else, so its answer ends the wait.
#pragma once

#include <cstddef>

namespace terminal_replies {

// What is asked, in that order: the cursor report last, since a terminal answers in order, so
// that once it is in every answer the terminal gives is.
constexpr const char questions[] = "\x1b[?1036$p\x1b[?1006$p\x1b[?1002$p\x1b[?u";
constexpr const char cursor_colour_question[] = "\x1b]12;?\x07";
constexpr const char last_questions[] = "\x1b[c\x1b[6n";

struct answers {
    bool position = false;  // x and y hold the cursor, 0-based
    int x = 0, y = 0;
    int meta_sends_escape = -1;   // DECRQM's answer for mode 1036: 0 unknown mode, 1 set, 2 reset,
                                  // 3 always set, 4 always reset; -1 no answer
    int sgr_mouse = -1;           // the same for mode 1006, the SGR form of the mouse's reports
    int button_tracking = -1;     // and for mode 1002, the mouse's button-event tracking
    bool kitty_keyboard = false;  // the protocol is there (its flags now in kitty_flags)
    int kitty_flags = 0;
    bool cursor_colour = false;      // OSC 12's answer came: the cursor's colour can be set
    bool device_attributes = false;  // DA1 came: the cursor report, if any, is right behind it
};

// Takes every complete answer out of bytes[0..*count) (the bytes around them close up, *count
// shrinks: what is left is keys typed meanwhile) and notes it in found.
void take(unsigned char* bytes, std::size_t* count, answers* found);

// Asks the terminal the questions (the cursor's colour too, when told), at once: the answers
// travel while the program goes on. The moment they went is the answer, for await.
long long ask(bool ask_cursor_colour);

// Waits for the answers to the questions asked at asked_ms, until the cursor report comes or a
// short patience from that moment has passed. Key bytes that arrive meanwhile are kept in keys
// (up to capacity; *count of them).
void await(long long asked_ms, answers* found, unsigned char* keys, std::size_t capacity,
           std::size_t* count);

}  // namespace terminal_replies
