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

// The name of board file n: "ZOK0.BED" with the digit n, in board_file_name_size bytes with its
// terminating zero. The board files are those of the current directory.
constexpr std::size_t board_file_name_size = 9;
void board_file_name(std::int16_t n, char* name);

// Every layout is a first part (a set's head, a board file's board) and a rest (a set's ten
// boards), read and written here; the four functions below name the layouts. A shorter set file
// fills only the front and leaves the rest as it was, a board file (no rest) leaves the cells it
// lacks empty; a longer file gives only the layout's bytes. A
// read error, unlike the file's end, is a failure. A write replaces the old file only when the new
// one is whole.
int read_board_layout(const char* name, std::uint8_t* first, std::size_t first_size,
                      std::uint8_t* rest, std::size_t rest_size);
int write_board_layout(const char* name, const std::uint8_t* first, std::size_t first_size,
                       const std::uint8_t* rest, std::size_t rest_size);

// A working or pack file: the head into head, the boards behind it.
inline int read_board_set(const char* name, std::uint8_t* head,
                          std::uint8_t (*boards)[board_size]) {
    return read_board_layout(name, head, head_size, boards[0], board_count * board_size);
}

// A board file; the cells a shorter file lacks are empty (after a failed read, those it did not
// give).
int read_board_file(const char* name, std::uint8_t* board);

// Head null: the standard head.
inline int write_board_set(const char* name, const std::uint8_t* head,
                           const std::uint8_t (*boards)[board_size]) {
    return write_board_layout(name, head ? head : standard_head, head_size, boards[0],
                              board_count * board_size);
}

// A set of the standard head and ten blank boards, in one write; the first one where there was
// none is made again by the next start if a crash takes it, so that it need not wait for the disk
// (pc_begin_write_expendable).
int write_blank_set(const char* name);
int write_first_blank_set(const char* name);

inline int write_board_file(const char* name, const std::uint8_t* board) {
    return write_board_layout(name, board, board_size, nullptr, 0);
}

// The board file at which the last write_board_files or build_pack stopped, -1 for none (the
// pack file itself, for build_pack).
extern std::int16_t stopped_at_board_file;

// Board n to board file n, n = 0 to 9, until the first failure. The board files before it stay
// written, each one whole.
int write_board_files(const std::uint8_t (*boards)[board_size]);

// The pack file from the ten board files, behind the standard head, each read
// through scratch (which holds the last one read afterwards). A board file that cannot be opened
// or read leaves the old pack file as it was.
int build_pack(const char* pack_name, std::uint8_t* scratch);
