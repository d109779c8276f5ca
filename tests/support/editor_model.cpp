// The editor's effect on its screen and its files, as the README states it: the arrows move
// inside the field, Enter fills or empties a cell, F3 and a digit choose the board, F4 empties the
// boards in memory, F2 saves them, F8 exports each board, F10 packs the board files on disk, and
// the first start makes a blank working file.
#include "tests/support/editor_model.h"

#include <cstdio>

#include "tests/support/editor_layout.h"
#include "tests/support/key_bytes.h"

namespace editor_model {

using namespace editor_screen;

const std::string working_file = "ZOK.BE2";
const std::string pack_file = "ZOK.BED";
const std::string file_head = std::string(editor_files::header) + '\x1A';

std::string board_file(int n) { return "ZOK" + std::to_string(n) + ".BED"; }

std::vector<std::string> program_files() {
    std::vector<std::string> names = {working_file, pack_file};
    for (int n = 0; n < 10; ++n) names.push_back(board_file(n));
    return names;
}

std::string bytes_of(const typed_key& typed, bool application_cursor_keys) {
    switch (typed.k) {
    case key::up:
        return application_cursor_keys ? key_bytes::application::up : key_bytes::up;
    case key::down:
        return application_cursor_keys ? key_bytes::application::down : key_bytes::down;
    case key::left:
        return application_cursor_keys ? key_bytes::application::left : key_bytes::left;
    case key::right:
        return application_cursor_keys ? key_bytes::application::right : key_bytes::right;
    case key::enter:
        return key_bytes::enter;
    case key::choose_board:
        return key_bytes::f3;
    case key::digit:
        return std::string(1, static_cast<char>('0' + typed.digit));
    case key::clear:
        return key_bytes::f4;
    case key::save:
        return key_bytes::f2;
    case key::export_boards:
        return key_bytes::f8;
    case key::pack:
        return key_bytes::f10;
    case key::leave:
        return key_bytes::alt_x;
    }
    return "";
}

editor::editor(const file_map& on_disk) : disk(on_disk) {
    auto working = disk.find(working_file);
    if (working == disk.end()) {
        boards.assign(2000, '\0');
        disk[working_file] = file_head + boards;  // the first start makes a blank one
    } else {
        boards = working->second.size() > 50 ? working->second.substr(50, 2000) : "";
        boards.resize(2000, '\0');
    }
}

void editor::press(const typed_key& typed) {
    if (choosing) {
        // The key after F3 picks the board when it is a digit and does nothing else.
        choosing = false;
        if (typed.k == key::digit) board = typed.digit;
        status_shown = true;
        return;
    }
    // A step against the field's edge is the one key that leaves the status lines undrawn.
    bool moved = true;
    switch (typed.k) {
    case key::up:
        moved = row > 0, row -= moved;
        break;
    case key::down:
        moved = row < 19, row += moved;
        break;
    case key::left:
        moved = column > 0, column -= moved;
        break;
    case key::right:
        moved = column < 9, column += moved;
        break;
    case key::enter: {
        char& cell = boards[static_cast<std::size_t>(board * 200 + row * 10 + column)];
        cell = cell != 0 ? 0 : static_cast<char>(board + 1);
        break;
    }
    case key::choose_board:
        choosing = true;
        return;
    case key::clear:
        boards.assign(2000, '\0');
        break;
    case key::save:
        disk[working_file] = file_head + boards;
        break;
    case key::export_boards:
        for (int n = 0; n < 10; ++n) disk[board_file(n)] = boards.substr(n * 200, 200);
        break;
    case key::pack: {
        std::string pack = file_head;
        int n = 0;
        for (; n < 10; ++n) {
            auto f = disk.find(board_file(n));
            if (f == disk.end()) break;
            std::string board_bytes = f->second.substr(0, 200);
            board_bytes.resize(200, '\0');
            pack += board_bytes;
        }
        if (n == 10) disk[pack_file] = pack;  // a board file missing: the old pack stays
        break;
    }
    case key::digit:
    case key::leave:
        break;
    }
    if (moved) status_shown = true;
}

bool editor::shown_on(const TerminalScreen& screen) const {
    for (int r = 0; r < 20; ++r) {
        for (int c = 0; c < 10; ++c) {
            TermCell cell = screen.cell(field_left + c, field_top + r);
            char32_t expected =
                boards[static_cast<std::size_t>(board * 200 + r * 10 + c)] != 0 ? filled : U' ';
            if (cell.ch != expected || shown_attribute(cell) != editor_attribute) return false;
        }
    }
    if (!status_shown) return true;
    const int x = field_left + column, y = field_top + row;
    char status[2][64];
    std::snprintf(status[0], sizeof status[0], "X:%2d(%2d) Y:%2d(%2d)", x, column, y, row);
    std::snprintf(status[1], sizeof status[1], "EDIT FILE NO. %2d", board);
    return screen.text(10, 22, 17) == status[0] && screen.text(11, 23, 16) == status[1] &&
           shown_attribute(screen.cell(10, 22)) == editor_attribute &&
           shown_attribute(screen.cell(11, 23)) == editor_attribute;
}

void whole_contents::allow(const file_map& disk) {
    for (const std::string& name : program_files()) {
        auto f = disk.find(name);
        if (f == disk.end()) {
            may_be_missing.insert(name);
        } else {
            contents[name].insert(f->second);
        }
    }
}

}  // namespace editor_model
