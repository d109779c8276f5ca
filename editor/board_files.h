// The three board file formats by any name, between the files and the caller's memory: the board
// store's operations and the command-line tool both read and write the files through these.
#pragma once

#include <cstddef>
#include <cstdint>

#include "editor/boards.h"
#include "pc/files.h"

// The working file and the pack file: the header's characters, the byte 1Ah, then boards 0 to 9.
constexpr std::uint16_t header_length = 49;
constexpr std::uint16_t head_size = header_length + 1;  // the header and its 1Ah
constexpr std::uint16_t board_set_size = head_size + board_count * board_size;
extern const std::uint8_t standard_head[head_size];

extern const char working_file_name[];  // "ZOK.BE2"
extern const char pack_file_name[];     // "ZOK.BED"

// What an operation came to: done, a name that could not be opened (the results of
// pc_open_read and pc_begin_write), a file that could not be written whole (the old one kept), or
// one whose read failed (an I/O error rather than its end).
enum : int { board_file_done = 0, board_file_not_written = -3, board_file_not_read = -4 };

// The name of board file n ("ZOK0.BED" with the digit n) in a directory, "" being the current
// one; false when it does not fit in capacity bytes with its terminating zero.
bool board_file_path(const char* directory, std::int16_t n, char* path, std::size_t capacity);

// Reads a working or pack file: its first head_size bytes into head, the boards behind them. A
// null head skips the head unread, as the editor never looks at it. A shorter file fills only the
// front and leaves the rest as it was. With a head, *length (when not null) is the file's length
// counted up to one byte past board_set_size.
int read_board_set(const char* name, std::uint8_t* head, std::uint8_t (*boards)[board_size],
                   std::size_t* length);

// Reads a board file; the cells a shorter file lacks are empty (and after a failed read, the
// cells it did not give). *length (when not null) is its
// length counted up to one byte past board_size.
int read_board_file(const char* name, std::uint8_t* board, std::size_t* length);

// Writes a working or pack file (head null: the standard head; boards null: blank ones) or one
// board file, replacing the old file only when the new one is whole.
int write_board_set(const char* name, const std::uint8_t* head,
                    const std::uint8_t (*boards)[board_size]);
int write_board_file(const char* name, const std::uint8_t* board);

// Board n to board file n in a directory, n = 0 to 9, until the first failure; *failed (when not
// null) is then that board's number (-1 before any). The board files before it stay written,
// each one whole.
int write_board_files(const char* directory, const std::uint8_t (*boards)[board_size],
                      std::int16_t* failed);

// The pack file from the ten board files of a directory, behind the standard head, each read
// through scratch (which holds the last one read afterwards). A board file that cannot be opened
// or read leaves the old pack file as it was; *failed (when not null) is its number, -1 when the pack
// file itself failed.
int build_pack(const char* directory, const char* pack_name, std::uint8_t* scratch,
               std::int16_t* failed);
