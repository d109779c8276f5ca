// The cost model of cursor moves: every way of getting a terminal's cursor from one cell to
// another (CUP, CUU/CUD/CUF/CUB, VPA and CHA, line feeds, backspaces, CR, RI, or writing again
// cells that the terminal already shows), what each costs in bytes, and the cheapest written out.
#pragma once

#include <string>

#include "pc/terminal/capabilities.h"
#include "pc/terminal/screen/renderer.h"

namespace renderer {

// One present's way of writing: the terminal it updates and the character set G0 holds, which
// decide what writing a cell again costs.
struct writer {
    std::string& out;
    terminal* term;
    const terminal_capabilities::capabilities& caps;
    // The DEC Special Graphics set stands in G0 only within one present, so that whatever comes
    // after the program (a crash, a kill, the shell) finds the terminal's own characters.
    bool graphics;
};

// The cursor to (x, y), counted from 0, in the fewest bytes; the terminal's position noted.
void go_to(writer& w, int x, int y);

// CUP to (x, y), whatever the terminal's cursor is.
void append_absolute_move(std::string& out, int x, int y);

// From (x, y) to the start of row, known to lie on the screen, in the fewest bytes: CR and line
// feeds or a count (CUU, CUD) where that is shorter, else CUP. The program's last move, at its
// end, which needs no cell written again.
void append_move_to_row_start(std::string& out, int x, int y, int row);

}  // namespace renderer
