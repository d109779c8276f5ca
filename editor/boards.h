// The ten boards being edited, the scratch board, and the three board file formats: the working
// file "ZOK.BE2", the board files "ZOK0.BED" to "ZOK9.BED" and the pack file "ZOK.BED".
#pragma once

#include "console/console.h"

// A board is 20 rows of 10 cells, row after row; a cell byte of 0 is empty, any other is filled.
struct board_store_t {
    u8 scratch_board[200];  // one board file for viewing; the transfer buffer of the pack
    u8 boards[10][200];     // boards 0 to 9
};

extern board_store_t board_store;
extern i16 current_board;  // 0-9: the board the editing loop shows and edits

void clear_boards();
void create_working_file();
void load_working_file();
void load_board_file(i16 n);
void save_working_file();
void export_board_files();
void build_pack_file();
