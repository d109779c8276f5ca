// The VGA's picture of the text page: 720 x 400 pixels, 9 x 16 per cell, the font of
// vga_font.h with the ninth column rule, the 16 colours (or the monochrome attributes of mode 7),
// attribute bit 7 as blink, and the hardware cursor as scan lines of its shape. Pixels are RGBA
// bytes, as a canvas's image data holds them. Plain C++, so that it is tested off the browser.
#pragma once

#include <cstdint>

#include "pc/pc_rules.h"

namespace cell_painter {

constexpr int cell_width = 9;
constexpr int cell_height = 16;
constexpr int width = pc_rules::columns * cell_width;
constexpr int height = pc_rules::rows * cell_height;

// The RGBA colour of one of the 16 VGA colours, as the bytes R, G, B, A read as a little-endian
// word (the canvas's byte order).
std::uint32_t colour(int index);

// What the cursor is at one moment: where, and which of the cell's 16 scan lines it covers.
struct cursor_lines {
    bool visible;
    int x, y;
    int first, last;  // scan lines, 0 the top
};

// The scan lines the VGA BIOS draws for a cursor shape set through int 10h 01h on 16-line
// cells: a shape within the 8 lines of a CGA cell is scaled to the taller cell as the BIOS's
// cursor emulation does (6-7, the underline, becomes 14-15); bit 5 of the start hides the cursor,
// and so does a start below the end.
cursor_lines cursor_of(int x, int y, std::uint8_t start, std::uint8_t end);

// The foreground and background colour of an attribute in a video mode (3 colour, 7
// monochrome); with blink_shown false a blinking cell's foreground is its background.
void colours_of(std::uint8_t attr, std::uint8_t mode, bool blink_shown, std::uint32_t* fg,
                std::uint32_t* bg);

// Whether a cell with this attribute in this mode looks different in the two blink phases.
bool blinks(std::uint8_t attr, std::uint8_t mode);

// Paints the cell (x, y) into pixels (width * height * 4 bytes): the character's glyph in its
// colours, the underline of mode 7, and the cursor's lines when cursor_shown and it is there.
void paint_cell(std::uint8_t* pixels, int x, int y, std::uint8_t ch, std::uint8_t attr,
                std::uint8_t mode, bool blink_shown, const cursor_lines& cursor, bool cursor_shown);

}  // namespace cell_painter
