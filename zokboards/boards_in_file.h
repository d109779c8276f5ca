// What the tool holds of one board file of any kind, read through the editor's board files:
// which kind it is, its head, and its boards.
#pragma once

#include <cstdint>
#include <string>

#include "editor/board_files.h"

enum class file_kind { working, pack, board };

struct boards_in_file {
    file_kind kind = file_kind::working;
    std::uint8_t head[head_size] = {};                  // working and pack file only
    std::uint8_t boards[board_count][board_size] = {};  // a board file's one board is boards[0]
    int number = 0;                                     // a board file's board number

    int count() const { return kind == file_kind::board ? 1 : board_count; }
    // The board number of boards[i].
    int number_of(int i) const { return kind == file_kind::board ? number : i; }
};

// The name a kind of file has in the editor's directory ("ZOK.BE2", "ZOK.BED", "ZOK3.BED").
std::string usual_name(file_kind kind, int number);
const char* kind_words(file_kind kind);  // "working file", "pack file", "board file"

// The number in a board file's name (ZOK0.BED to ZOK9.BED, in any case), or -1.
int number_in_name(const std::string& path);

// Reads a file of one of the three kinds, told apart by its length (2050 or 200 bytes) and, for
// the two of 2050 bytes, by its name: only ZOK.BED is a pack file. A board file whose name has no
// number takes the board number that most of its filled cells say. False with the reason.
// *wrong_length (when not null) tells a file that was read but has none of the three lengths.
bool load_boards(const std::string& path, boards_in_file* out, std::string* why,
                 bool* wrong_length = nullptr);
