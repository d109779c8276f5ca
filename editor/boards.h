// The ten boards being edited, the scratch board, and the three board file formats: the working
// file "ZOK.BE2", the board files "ZOK0.BED" to "ZOK9.BED" and the pack file "ZOK.BED".
#pragma once

#include <cstdint>

// A board is 20 rows of 10 cells, row after row: byte r * 10 + c is column c of row r. A cell
// byte of 0 is empty, any other is filled. The game knows ten boards.
constexpr std::int16_t board_columns = 10;
constexpr std::int16_t board_rows = 20;
constexpr std::uint16_t board_size = board_columns * board_rows;
constexpr std::int16_t board_count = 10;

struct board_store_t {
    std::uint8_t scratch_board[board_size];        // one board file for viewing; the pack's buffer
    std::uint8_t boards[board_count][board_size];  // boards 0 to 9
};

extern board_store_t board_store;
extern std::int16_t current_board;  // 0-9: the board the editing loop shows and edits

void clear_boards();
void create_working_file();
void load_working_file();
void load_board_file(std::int16_t n);
void save_working_file();
void export_board_files();
void build_pack_file();
