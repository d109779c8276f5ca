// The frame as the Windows console's cells: each cell the glyph of its code page 437 byte in
// UTF-16 and an attribute whose bits are the VGA's (blue 1, green 2, red 4, intensity 8, the
// background above them; bit 7, blink on the PC, the bright background, as the console has no
// blink), written where the program wrote and the frame changed; and the cursor as the
// console's, a size in percent of the cell. Plain C++ without windows.h, so that it is tested,
// and its output measured, off Windows.
#pragma once

#include <cstddef>
#include <cstdint>

#include "pc/virtual/shown_frame.h"

namespace console_cells {

// One cell, laid out as CHAR_INFO: the UTF-16 character, then the attribute.
struct cell {
    std::uint16_t character;
    std::uint16_t attributes;
};

// COMMON_LVB_UNDERSCORE: the console's underline, for the monochrome adapter's.
constexpr std::uint16_t underline = 0x8000;

cell cell_of(std::uint8_t character, std::uint8_t attribute, bool monochrome);

// A run of cells to write: from column x of row y, count cells.
struct run {
    int x, y, count;
};

// The most runs a frame gives: every other cell of every row.
constexpr std::size_t most_runs = 25 * 40;

// The runs that bring the console up to the frame, where it shows columns x rows of the screen:
// in each row the cells that changed, or all of them when everything is to be written again
// (the console was resized), less those the program never wrote, which keep what the console
// showed. The cells go to cells (the frame's 2000, at their own places).
std::size_t runs_of(const shown_frame::frame& f, int columns, int rows, bool everything,
                    run* runs, cell* cells);

// The console's cursor: where it is (kept on the part shown), its size and whether it shows.
struct cursor {
    int x, y;
    unsigned size;  // 1 to 100, the percent of the cell it fills from the bottom
    bool visible;
};
cursor cursor_of(const shown_frame::frame& f, int columns, int rows);

}  // namespace console_cells
