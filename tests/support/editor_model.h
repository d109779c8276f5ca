// A model of the editor, key by key: the boards it edits, the editing position, the files as each
// key leaves them, and the field and status lines it must show. The end-to-end tests ask it which
// contents a file may hold after the program was stopped at an unknown point of a run of keys;
// the bench asks it whether the screen shows every key of a measured session.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/terminal_screen.h"

namespace editor_model {

extern const std::string working_file;  // ZOK.BE2
extern const std::string pack_file;     // ZOK.BED
extern const std::string file_head;     // the header text and 1Ah that open both

std::string board_file(int n);
// The twelve files the program writes: the working file, the pack file, the ten board files.
std::vector<std::string> program_files();

using file_map = std::map<std::string, std::string>;  // name -> content; a missing file is absent

// The keys, one for each keystroke the terminal sends: choose_board is F3 alone, and the key
// after it picks the board when it is a digit. The four arrows come first.
enum class key {
    up,
    down,
    left,
    right,
    enter,
    choose_board,
    digit,
    clear,
    save,
    export_boards,
    pack,
    leave
};

struct typed_key {
    key k;
    int digit = 0;  // for key::digit: the digit typed
};

// The bytes a terminal sends for the key; application_cursor_keys: the program asked for the
// arrows' application form.
std::string bytes_of(const typed_key& typed, bool application_cursor_keys = false);

// The editor from a start in a directory holding `disk`: the boards it edits, the editing
// position on the board, and the files as each key leaves them.
struct editor {
    file_map disk;
    std::string boards;
    int board = 0, column = 0, row = 0;
    bool choosing = false;      // F3 was pressed: the next key picks the board
    bool status_shown = false;  // the status lines, drawn from the first key not stopped by an edge

    explicit editor(const file_map& on_disk = file_map());
    void press(const typed_key& typed);
    // The field and, once drawn, both status lines on the screen are as this model has them.
    bool shown_on(const TerminalScreen& screen) const;
};

// Every content a file may hold: each of those allowed so far, or none where a state allowed
// the file to be missing.
struct whole_contents {
    std::map<std::string, std::set<std::string>> contents;
    std::set<std::string> may_be_missing;

    void allow(const file_map& disk);
};

}  // namespace editor_model
