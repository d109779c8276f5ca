// The few glyphs of the VGA text font that the pictures of boards need.
#pragma once

#include <cstdint>

struct vga_glyph {
    std::uint8_t byte;      // the code page 437 character
    std::uint8_t rows[16];  // top row first, the leftmost pixel in the top bit
};

extern const vga_glyph vga_glyphs[];
extern const int vga_glyph_count;
