// A model of what the editor does to its files, key by key, for tests that must know which
// contents a file may hold after the program was stopped at an unknown point of a run of keys.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/scratch_dir.h"

namespace editor_model {

extern const std::string working_file;  // ZOK.BE2
extern const std::string pack_file;     // ZOK.BED
extern const std::string file_head;     // the header text and 1Ah that open both

std::string board_file(int n);
// The twelve files the program writes: the working file, the pack file, the ten board files.
std::vector<std::string> program_files();

using file_map = std::map<std::string, std::string>;  // name -> content; a missing file is absent

// The program's files as they are in the directory now.
file_map read_program_files(const ScratchDir& dir);

enum class key { up, down, left, right, enter, choose_board, clear, save, export_boards, pack };

// The bytes a terminal sends for the key (choose_board is F3 alone: its digit follows).
const char* bytes_of(key k);

// The editor from a start in a directory holding `disk`: the boards it edits, the editing
// position, and the files as each key leaves them.
struct editor {
    file_map disk;
    std::string boards;
    int board = 0, column = 0, row = 0;

    explicit editor(const file_map& on_disk);
    void press(key k, int digit);  // digit: the board that choose_board picks
};

// Every content a file may hold: each of those allowed so far, or none where a state allowed
// the file to be missing.
struct whole_contents {
    std::map<std::string, std::set<std::string>> contents;
    std::set<std::string> may_be_missing;

    void allow(const file_map& disk);
};

}  // namespace editor_model
