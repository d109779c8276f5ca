// The ten boards being edited, the scratch board, and the three board file formats: the working
// file "ZOK.BE2", the board files "ZOK0.BED" to "ZOK9.BED" and the pack file "ZOK.BED".
#pragma once

#include "console/console.h"

// A board is 20 rows of 10 cells, row after row: byte r * 10 + c is column c of row r. A cell
// byte of 0 is empty, any other is filled. The game knows ten boards.
constexpr i16 board_columns = 10;
constexpr i16 board_rows = 20;
constexpr u16 board_size = board_columns * board_rows;
constexpr i16 board_count = 10;

// The struct and its one object share the name, as struct stat and stat() do: the object is the
// interface, and a copy of it is spelled `struct board_store`.
struct board_store {
    u8 scratch_board[board_size];        // one board file for viewing; the pack's buffer
    u8 boards[board_count][board_size];  // boards 0 to 9
};

extern struct board_store board_store;
extern i16 current_board;  // 0-9: the board the editing loop shows and edits

void clear_boards();
void create_working_file();
void load_working_file();
void load_board_file(i16 n);
void save_working_file();
void export_board_files();
void build_pack_file();
