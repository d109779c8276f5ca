/*
 * Keeps an editor's state apart from any screen library and runs it through functions that the
 * caller supplies for drawing and reading keys. run() draws the board, then passes each key to
 * press(), which changes the state and returns flags for what must be redrawn, until one asks to
 * quit. The boards are read when the editor is constructed, and edits stay in memory.
 */
#include "bench/peers/peer_editor.h"

#include <cstdio>
#include <cstring>

namespace peer {

const char filled_cell[] = "\u2592";
// Index 0 is the position line and index 1 the board line, matching the line number that
// status_line() takes.
const int editor::status_x[2] = {10, 11}, editor::status_y[2] = {22, 23};

editor::editor() {
    std::memset(boards_, 0, sizeof boards_);
    std::FILE* file = std::fopen("ZOK.BE2", "rb");
    if (file == nullptr) return;
    // The header and its 1Ah come before the ten boards.
    if (std::fseek(file, static_cast<long>(editor_files::cell_offset(0, 0, 0)), SEEK_SET) == 0) {
        // A short file may have filled some boards already, so all are cleared again: the editor
        // starts with the whole file or with empty boards.
        if (std::fread(boards_, 1, sizeof boards_, file) != sizeof boards_)
            std::memset(boards_, 0, sizeof boards_);
    }
    std::fclose(file);
}

bool editor::filled(int column, int row) const {
    return boards_[board_][row * field_columns + column] != 0;
}

// The buffer comes by reference so that sizeof gives its full size, not that of a pointer.
void editor::status_line(int line, status_text& text) const {
    if (line == 0)
        std::snprintf(text, sizeof text, "X:%2d(%2d) Y:%2d(%2d)", x_, x_ - field_left, y_,
                      y_ - field_top);
    else
        std::snprintf(text, sizeof text, "EDIT FILE NO. %2d", board_);
}

redraw editor::press(key k, int digit) {
    redraw out;
    if (choosing_) {
        choosing_ = false;
        if (k == key::digit) {
            board_ = digit;
            out.board = true;
        }
        out.status = true;
        return out;
    }
    // An arrow sets the coordinate it moves and the edge it moves towards, and the step below
    // takes its direction from that edge: x_ 15 with limit 11 goes to 14, with limit 20 to 16.
    int* coordinate = nullptr;
    int limit = 0;
    switch (k) {
    case key::up:
        coordinate = &y_, limit = field_top;
        break;
    case key::down:
        coordinate = &y_, limit = field_top + field_rows - 1;
        break;
    case key::left:
        coordinate = &x_, limit = field_left;
        break;
    case key::right:
        coordinate = &x_, limit = field_left + field_columns - 1;
        break;
    case key::enter: {
        // The mark is the board number plus one, so that a filled cell on board 0 is not zero.
        unsigned char& cell = boards_[board_][(y_ - field_top) * field_columns + (x_ - field_left)];
        cell = cell != 0 ? 0 : static_cast<unsigned char>(board_ + 1);
        out.cell = true;
        break;
    }
    case key::f3:
        choosing_ = true;
        return out;
    case key::alt_x:
        out.quit = true;
        return out;
    default:
        // Any other key redraws the status lines, as the editor does.
        break;
    }
    if (coordinate != nullptr) {
        // A step against the field's edge changes nothing, not even the status lines.
        if (*coordinate == limit) return out;
        *coordinate += limit > *coordinate ? 1 : -1;
    }
    out.status = true;
    return out;
}

// The table is searched before the digits, so an entry for a digit's code would win. *digit is
// written for digits alone.
key key_of(int code, const coded_key* table, int count, int* digit) {
    for (int i = 0; i < count; ++i)
        if (table[i].code == code) return table[i].k;
    if (code >= '0' && code <= '9') {
        *digit = code - '0';
        return key::digit;
    }
    return key::other;
}

namespace {

void draw_board(const editor& e, const drawing& d) {
    for (int r = 0; r < field_rows; ++r)
        for (int c = 0; c < field_columns; ++c) d.cell(c, r, e.filled(c, r));
}

}  // namespace

void run(editor& e, const drawing& d) {
    // As the editor, the status lines only from the first key on.
    draw_board(e, d);
    for (;;) {
        // Showing comes first in the loop, so that what the last key drew is visible and the
        // cursor is in place before read() waits.
        d.show(e.x(), e.y());
        int digit = 0;
        key k = d.read(&digit);
        redraw what = e.press(k, digit);
        if (what.quit) return;
        if (what.board) draw_board(e, d);
        // Enter does not move the position, so it still names the cell that press() changed.
        if (what.cell) {
            int column = e.x() - field_left, row = e.y() - field_top;
            d.cell(column, row, e.filled(column, row));
        }
        if (what.status) {
            status_text text;
            for (int line = 0; line < 2; ++line) {
                e.status_line(line, text);
                d.text(editor::status_x[line], editor::status_y[line], text);
            }
        }
    }
}

}  // namespace peer
