// Where the editor draws and what it writes, as the README states it: the field and its colours,
// the failure message, and the header and layout of the working file.
#pragma once

#include <cstddef>

namespace editor_screen {
constexpr int field_left = 11;
constexpr int field_top = 2;
constexpr int field_right = 20;
constexpr int field_bottom = 21;
constexpr int editor_attribute = 0x1F;
constexpr char32_t filled = U'\u2592';  // medium shade, code page 437's 177
constexpr const char* failure_message = "File Creation is failed! Check your disk!";
}  // namespace editor_screen

namespace editor_files {
constexpr const char* header = "ZOK QUIBAR Version 0.7 -- Program / Pelmarostevin";
// Offset in the working file of a cell of a board.
inline std::size_t cell_offset(int board, int column, int row) {
    return 50 + static_cast<std::size_t>(board) * 200 + static_cast<std::size_t>(row) * 10 +
           static_cast<std::size_t>(column);
}
}  // namespace editor_files
