// SPDX-License-Identifier: MIT
// The PC's rules that every front keeps, written once: the emulated PC (pc/virtual/) and the DOS
// front (pc/dos/) both answer pc.h through them, so that a program meets the same machine on
// each, and the toolkit finds its text page by the same rule. Where a real BIOS or DOS is looser,
// the DOS front applies the rule before the call. Plain C++ with nothing under it but <cstdint>,
// so that it also builds freestanding for DOS.
#pragma once

#include <cstdint>

namespace pc_rules {

// The one text page a program has: 80 columns by 25 rows of character and attribute.
constexpr int columns = 80;
constexpr int rows = 25;
constexpr int page_bytes = columns * rows * 2;

// The segment of the text page in a video mode: the monochrome adapter's mode 7 has it at B000h,
// every colour text mode at B800h.
constexpr std::uint16_t text_segment(int mode) { return mode == 7 ? 0xB000 : 0xB800; }

// The real adapter has more memory than one page (other pages, other modes' buffers); a program
// is promised only the 4000 bytes of the current page, and every other address reads 0 and takes
// no write.
constexpr bool on_text_page(int mode, std::uint16_t segment, std::uint16_t offset) {
    return segment == text_segment(mode) && offset < page_bytes;
}

// A scroll window (int 10h 06h and 07h) as every front scrolls it, since BIOSes differ on windows
// that leave the screen or turn inside out: clipped to the screen, and a count of lines that
// reaches its height blanks the whole of it, as 0 does. False when no cell is left to scroll.
inline bool clip_scroll(std::uint8_t left, std::uint8_t top, std::uint8_t* right,
                        std::uint8_t* bottom, std::uint8_t* lines) {
    if (*right >= columns) *right = columns - 1;
    if (*bottom >= rows) *bottom = rows - 1;
    if (left > *right || top > *bottom) return false;
    if (*lines > *bottom - top) *lines = 0;
    return true;
}

// The dates int 21h 2Bh takes: the years 1980 to 2099 and each month's days. Within those years
// every fourth one is a leap year, 2000 included.
inline bool valid_date(int year, int month, int day) {
    static const std::uint8_t month_days[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return year >= 1980 && year <= 2099 && month >= 1 && month <= 12 && day >= 1 &&
           day <= month_days[month - 1] && !(month == 2 && day == 29 && year % 4 != 0);
}

// The mouse driver's virtual screen in text mode: 8 units per column and per row, so 640 by 200
// for the 80 by 25 page, and a position reported rounded down to its cell.
constexpr int mouse_cell = 8;
// The same as a shift, which turns a position in units into its cell.
constexpr int mouse_cell_shift = 3;
static_assert(1 << mouse_cell_shift == mouse_cell, "a cell is 2 to the shift units");
constexpr int mouse_width = columns * mouse_cell;
constexpr int mouse_height = rows * mouse_cell;

// The sixteen colours of the VGA's text modes in its default palette, in the adapter's order
// (blue 1, red 4; 6 the brown whose green is darker), as red, green and blue.
struct vga_colour {
    std::uint8_t red, green, blue;
};
inline constexpr vga_colour vga_palette[16] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};

// The text-mode pointer as the driver draws it with its default masks (screen mask 77FFh, cursor
// mask 7700h): the character stays, the attribute loses blink and intensity and its colours are
// inverted.
constexpr std::uint8_t pointer_attr(std::uint8_t attr) {
    return static_cast<std::uint8_t>((attr & 0x77) ^ 0x77);
}

}  // namespace pc_rules
