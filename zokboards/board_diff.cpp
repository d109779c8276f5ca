// Head byte by head byte, then board by board and cell by cell.
#include "zokboards/board_diff.h"

#include <cstring>

#include "zokboards/board_text.h"

// A working file and a pack file count as the same layout, so only the split between set and
// single board matters. The two functions below do not check this themselves: callers have to ask
// first.
bool comparable(const boards_in_file& a, const boards_in_file& b) {
    return (a.kind == file_kind::board) == (b.kind == file_kind::board);
}

int diff_boards(const boards_in_file& a, const boards_in_file& b, std::string* out) {
    int count = 0;
    if (a.kind != file_kind::board) {
        for (int i = 0; i < head_size; ++i) {
            if (a.head[i] == b.head[i]) continue;
            *out += "head byte " + std::to_string(i) + ": \"" + head_text(&a.head[i], 1) +
                    "\" -> \"" + head_text(&b.head[i], 1) + "\"\n";
            ++count;
        }
    }
    // The count comes from a alone and indexes b as well, which holds because comparable files
    // have equally many boards.
    for (int n = 0; n < a.count(); ++n) {
        for (int cell = 0; cell < board_size; ++cell) {
            // Cells run row by row, ten to a row: cell 174 is column 4, row 17. Each value is then
            // written in the notation of its own file's board number.
            std::uint8_t old_value = a.boards[n][cell], new_value = b.boards[n][cell];
            // Board files of two numbers hold the same byte in two notations: the bytes decide.
            if (old_value == new_value) continue;
            *out += "board " + std::to_string(a.number_of(n)) + " column " +
                    std::to_string(cell % board_columns) + " row " +
                    std::to_string(cell / board_columns) + ": " +
                    cell_text(old_value, a.number_of(n)) + " -> " +
                    cell_text(new_value, b.number_of(n)) + "\n";
            ++count;
        }
    }
    return count;
}

// Both arguments must be sets, as all ten boards are read whatever the kind. Equal sets give an
// empty string, which check_other_set takes as agreement; otherwise the list reads like "2, 5".
std::string differing_boards(const boards_in_file& a, const boards_in_file& b) {
    std::string list;
    for (int n = 0; n < board_count; ++n) {
        if (std::memcmp(a.boards[n], b.boards[n], board_size) == 0) continue;
        list += (list.empty() ? "" : ", ") + std::to_string(n);
    }
    return list;
}
