// The editor's effect on its files, as the README states it: F2 saves the boards, F8 exports
// each board, F10 packs the board files on disk, the first start makes a blank working file.
#include "tests/e2e/editor_model.h"

#include "tests/e2e/editor_test.h"
#include "tests/e2e/key_bytes.h"

namespace editor_model {

// Predicts the program's files by replaying keys on strings in memory. An editor starts from a map
// of files, takes its 2000 cells from the working file, and each press changes either the cells,
// the position or the map. Export copies cells from memory, while pack reads the board files in
// the map, so the order of those keys matters. The states reached this way can be gathered in
// whole_contents and compared with what read_program_files finds.
const std::string working_file = "ZOK.BE2";
const std::string pack_file = "ZOK.BED";
const std::string file_head = std::string(editor_files::header) + '\x1A';

std::string board_file(int n) { return "ZOK" + std::to_string(n) + ".BED"; }

std::vector<std::string> program_files() {
    std::vector<std::string> names = {working_file, pack_file};
    for (int n = 0; n < 10; ++n) names.push_back(board_file(n));
    return names;
}

editor::editor(const file_map& on_disk) : disk(on_disk) {
    auto working = disk.find(working_file);
    if (working == disk.end()) {
        boards.assign(2000, '\0');
        disk[working_file] = file_head + boards;  // the first start makes a blank one
    } else {
        // Cells begin at offset 50. A file of 60 bytes gives 10 cells and the resize adds 1990
        // empty ones; one of 50 bytes or fewer gives an empty board set.
        boards = working->second.size() > 50 ? working->second.substr(50, 2000) : "";
        boards.resize(2000, '\0');
    }
}

// Moves stop at the edges of the 10 by 20 field instead of wrapping. The digit is taken unchecked
// and must be 0 to 9, since board 10 would index from 2000, past the last cell.
void editor::press(key k, int digit) {
    switch (k) {
    case key::up:
        row = row > 0 ? row - 1 : row;
        break;
    case key::down:
        row = row < 19 ? row + 1 : row;
        break;
    case key::left:
        column = column > 0 ? column - 1 : column;
        break;
    case key::right:
        column = column < 9 ? column + 1 : column;
        break;
    case key::enter: {
        // Board 7, row 2, column 1 is byte 1400 + 20 + 1 = 1421. An empty cell there becomes 8,
        // and any value other than 0 goes back to 0.
        char& cell = boards[static_cast<std::size_t>(board * 200 + row * 10 + column)];
        cell = cell != 0 ? 0 : static_cast<char>(board + 1);
        break;
    }
    case key::choose_board:
        board = digit;
        break;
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
        for (int n = 0; n < 10; ++n) {
            auto f = disk.find(board_file(n));
            if (f == disk.end()) return;  // a board file missing: the old pack stays
            std::string board_bytes = f->second.substr(0, 200);
            // A short board file is filled up with empty cells and a long one was cut above, so
            // each board keeps its 200-byte place in the pack.
            board_bytes.resize(200, '\0');
            pack += board_bytes;
        }
        disk[pack_file] = pack;
        break;
    }
    }
}

const char* bytes_of(key k) {
    switch (k) {
    case key::up:
        return key_bytes::up;
    case key::down:
        return key_bytes::down;
    case key::left:
        return key_bytes::left;
    case key::right:
        return key_bytes::right;
    case key::enter:
        return key_bytes::enter;
    case key::choose_board:
        return key_bytes::f3;
    case key::clear:
        return key_bytes::f4;
    case key::save:
        return key_bytes::f2;
    case key::export_boards:
        return key_bytes::f8;
    case key::pack:
        return key_bytes::f10;
    }
    return "";
}

// Call it once for each state the files may be in. The sets only grow, and one name can end up
// both with contents and as possibly missing.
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

file_map read_program_files(const ScratchDir& dir) {
    file_map disk;
    for (const std::string& name : program_files()) {
        std::string bytes;
        if (dir.exists(name) && dir.read(name, &bytes)) disk[name] = bytes;
    }
    return disk;
}

}  // namespace editor_model
