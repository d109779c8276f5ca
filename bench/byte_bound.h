// A realistic lower bound on the bytes that take a terminal from one screen to the next: each
// changed cell's UTF-8 bytes; the shortest real sequence for every move (CR, LF, BS, RI, CUU, CUD,
// CUF, CUB, CHA, VPA, CUP with parameters left out) or rewriting the cells in between; the
// shortest SGR for each change of colours (with the reset an empty parameter is, where that is
// shorter); the best order of the runs of changed cells. Screens are taken as the bench sees
// them, after each key, so the bound is of the very screens a session was checked against.
#pragma once

#include <string>
#include <vector>

#include "tests/support/terminal_screen.h"

class ByteBound {
  public:
    // From a blank screen (spaces in the default colours, the cursor at the top left).
    ByteBound(int rows, int cols);
    // Adds the least that takes the last screen to this one, the cursor where it now is.
    void add(const TerminalScreen& screen);
    long bytes() const { return bytes_; }
    // The least that hands the terminal back after the last screen: the default pen, and the
    // cursor at the start of the row below the lowest row drawn (by a line feed from that row,
    // which scrolls at the bottom, or a move straight there), so that the shell's prompt comes
    // after the screen.
    long exit_bytes() const;

    // One cell's look, the way SGR sets it.
    struct pen {
        TermColour fg, bg;
        bool bold = false, blink = false, underline = false, reverse = false;
    };
    struct cell {
        char32_t ch = U' ';
        pen look;
    };

  private:
    int rows_, cols_;
    std::vector<cell> shown_;
    int x_ = 0, y_ = 0;
    pen pen_;
    long bytes_ = 0;
};

// What a session must send besides its screens, which the screens do not show: the questions it
// asks the terminal at start (each as written, the shortest form there is), the DEC private modes
// it sets for the session (one DECSET with their list at start, one DECRST at exit), and whether
// its cursor has a style of its own, which is set and made visible at start (what the terminal
// showed before is not known) and put back at exit.
struct session_work {
    std::vector<std::string> questions;
    std::vector<int> private_modes;
    bool cursor_style = false;
};

// The parts of the bound, open for their tests.
namespace byte_bound {
// The shortest SGR that turns from into to; 0 when they are the same.
int sgr_bytes(const ByteBound::pen& from, const ByteBound::pen& to);
// The shortest move of the cursor by control sequences alone.
int move_bytes(int from_x, int from_y, int to_x, int to_y);
// The work's bytes at start and at exit.
long start_work_bytes(const session_work& work);
long exit_work_bytes(const session_work& work);
}  // namespace byte_bound
