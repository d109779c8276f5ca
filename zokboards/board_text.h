// The text form of a board file of any kind: one line per board row and one character per cell
// for the values the editor writes, every other byte in a plain notation, the head kept exactly;
// readable and editable in any text editor, compared cell by cell by a line diff. The format is
// described in the manual page, zokboards(5).
#pragma once

#include <cstdint>
#include <string>

#include "zokboards/boards_in_file.h"

// The notation of one cell of board n: '.' for 0, '#' for n + 1, [HH] for any other value.
std::string cell_text(std::uint8_t value, int number);
// The notation of head bytes: printable ASCII as it is but for '"' and '\', else \xHH.
std::string head_text(const std::uint8_t* bytes, std::size_t count);

// The whole text, opening with a comment that names the file it came from (without its
// directory).
std::string boards_to_text(const boards_in_file& boards, const std::string& source);

struct text_error {
    int line = 0, column = 0;  // from 1; the column counts bytes
    std::string what;          // "expected ..., found ..."
};

// The longest text that is read back. What export writes is under 10 KB (every cell and head
// byte in notation); one edited by hand may hold comments besides, but not a hundred times as
// many. A longer input is no board file's text, and is refused before it fills the memory.
const std::size_t longest_board_text = 1 << 20;

// Reads a text back; false with where and what went wrong. out is only written on success.
bool text_to_boards(const std::string& text, boards_in_file* out, text_error* error);
