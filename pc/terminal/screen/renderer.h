// The renderer: what to send a terminal so that it shows the virtual screen, as a pure function of
// the screen, of what the terminal was last sent and of what the terminal can do.
#pragma once

#include <cstdint>
#include <string>

#include "pc/pc_rules.h"
#include "pc/terminal/capabilities.h"

namespace renderer {

enum class cursor_style : std::uint8_t { terminal_default, underline, block };

// What the program shows: the adapter's page 0 and its cursor.
struct screen {
    const std::uint8_t* page;  // pc_rules::page_bytes: character, attribute, ...
    const bool* written;       // a flag a cell: ever written by the program
    int cursor_x, cursor_y;
    std::uint8_t shape_start, shape_end;  // bit 5 of the start line hides the cursor
    bool monochrome;  // mode 7: a cell of 14 scan lines (0-13) instead of 8 (0-7)
    // The cells that may differ from what the last present saw, row by row: columns
    // changed_from[y] to changed_to[y] - 1 (none when from >= to). Null: any cell may.
    const std::uint8_t* changed_from = nullptr;
    const std::uint8_t* changed_to = nullptr;
};

// What the terminal was last sent, as far as it is known.
struct terminal {
    std::uint8_t page[pc_rules::page_bytes];
    bool sent[pc_rules::columns *
              pc_rules::rows];  // page[] holds what the terminal shows for this cell
    bool attr_known;
    std::uint8_t attr;  // the attribute the terminal's SGR state stands for
    bool position_known;
    int x, y;               // the terminal's cursor, in its own cells
    bool visibility_known;  // cursor_hidden says what the terminal shows
    bool cursor_hidden;
    bool style_known;  // style says what the terminal shows
    cursor_style style;
    bool style_sent;  // a style was ever sent, so the default must be put back
    // The cursor's colour as the terminal shows it: a PC colour 0-15, the terminal's own
    // (own_cursor_colour), or not known (-1); and whether one was ever sent, so that the
    // terminal's own must be put back.
    int cursor_colour;
    bool cursor_colour_sent;
    // The lowest row holding something the program drew (not a blank in the PC's normal
    // attribute, which shows as the terminal's own), as sent; -1 for none.
    int lowest_drawn_row;
    bool rescan;  // every cell is to be looked at, whatever the screen says changed
};

constexpr int own_cursor_colour = 16;

// A terminal as found at start: nothing sent, its cursor's visibility and style unknown (a cursor
// hidden before the start must still come on), at (x, y) when position_known.
void start(terminal* term, bool position_known, int x, int y);

// The terminal's contents and SGR state are no longer known (resized, or given back to the shell
// for a while): the next present sends every written cell again.
void forget(terminal* term);

// The bytes that bring the terminal up to date with the screen, appended to out; term is updated
// to match. Each cursor move is the shortest of the ways to get there, and a colour is sent only
// where it changes.
void present(const screen& scr, terminal* term, const terminal_capabilities::capabilities& caps,
             std::string* out);
// The same, as a string of its own.
std::string present(const screen& scr, terminal* term,
                    const terminal_capabilities::capabilities& caps);

// What puts the terminal back as the program found it: plain SGR, its own cursor style and colour
// if others were sent, cursor visible, at the start of the row below the lowest row the program
// drew (the terminal scrolls once when that was its last row), so that the shell's prompt comes
// after the program's screen and not over it; where nothing was drawn, where the program left it.
std::string reset_sequence(const terminal& term, const terminal_capabilities::capabilities& caps);

// The same at a normal exit, after the last present, where what the terminal shows is known: only
// what differs from the terminal's own looks is put back, and the cursor goes down the shortest
// way. Where something is not known, the whole reset sequence.
std::string exit_sequence(const terminal& term, const terminal_capabilities::capabilities& caps);

// Whether a cell shows something the program drew: anything but a blank in the PC's normal
// attribute, light grey on black, which the terminal shows as its own blank.
bool shows_drawing(std::uint8_t ch, std::uint8_t attr);

// The cursor style a BIOS shape stands for (the shape's hide bit is not looked at).
cursor_style style_of_shape(std::uint8_t start, std::uint8_t end, bool monochrome);

}  // namespace renderer
