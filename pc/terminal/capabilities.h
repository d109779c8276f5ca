// What the terminal can do, as far as the renderer cares: its colours, the Linux console's form
// of the cursor style, its size and the locale's character set. Told by the environment and the
// terminal's size at start and at every resize; nothing here asks the terminal itself (whether it
// takes a cursor colour is its answer at start, which the host notes here).
#pragma once

#include "pc/terminal/charset.h"

namespace terminal_capabilities {

enum class colour_mode {
    ansi16,      // SGR 30-37/90-97 and 40-47
    truecolor,   // the exact VGA palette as 38;2;r;g;b and 48;2;r;g;b
    linux_vt,    // eight colours, bright foreground as bold
    monochrome,  // no colour at all: bold, underline, reverse and blink, as a monochrome adapter
};

struct capabilities {
    colour_mode colours;
    bool linux_cursor;  // cursor style through the Linux console's CSI ? N c
    int columns, rows;  // the terminal's size
    locale_charset::charset charset = locale_charset::charset::utf8;  // the locale's
    bool cursor_colour = false;  // OSC 12 colours the cursor (the terminal answered for it)
};

// TERM, COLORTERM and NO_COLOR as the environment has them (any may be null), and the size the
// terminal tells (0 for what it does not). Terminals known to have no colours, and any terminal
// when NO_COLOR is set to something, get monochrome.
capabilities from_environment(const char* term, const char* colorterm, const char* no_color,
                              int columns, int rows);

}  // namespace terminal_capabilities
