// The rows' differences: which cells of a row differ from what the terminal was last sent,
// found as runs, and written left to right or back, whichever comes to fewer bytes with the move
// that follows.
#pragma once

#include <cstdint>

#include "pc/pc_rules.h"
#include "pc/terminal/screen/cursor_moves.h"
#include "pc/terminal/screen/renderer.h"

namespace renderer {

// A row's runs of cells to send, each from first to last.
struct row_runs {
    int count = 0;
    std::uint8_t first[pc_rules::columns / 2 + 1], last[pc_rules::columns / 2 + 1];
};

// A cell the program wrote that the terminal does not show as it is.
inline bool needs_sending(const screen& scr, const terminal* term, int cell) {
    if (!scr.written[cell]) return false;
    return !(term->sent[cell] && term->page[cell * 2] == scr.page[cell * 2] &&
             term->page[cell * 2 + 1] == scr.page[cell * 2 + 1]);
}

// The cells of row y in columns from to to - 1 that are to be sent, added to *found. Here, so
// that a present over a screen that did not change stays a few compares a row.
inline void find_runs(const screen& scr, const terminal* term, int y, int from, int to,
                      row_runs* found) {
    for (int x = from; x < to; ++x) {
        if (!needs_sending(scr, term, y * pc_rules::columns + x)) continue;
        if (found->count > 0 && found->last[found->count - 1] == x - 1) {
            found->last[found->count - 1] = static_cast<std::uint8_t>(x);
        } else {
            found->first[found->count] = found->last[found->count] = static_cast<std::uint8_t>(x);
            ++found->count;
        }
    }
}

// Writes the runs of row y, of a terminal `columns` wide; (next_x, next_y) is where the cursor
// goes after them (next_x < 0: nowhere), which the order of writing them is chosen for.
void send_row(writer& w, const screen& scr, int y, const row_runs& runs, int next_x, int next_y,
              int columns);

}  // namespace renderer
