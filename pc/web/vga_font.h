// The VGA's 8 x 16 font of code page 437, 16 bytes a glyph (top row first, leftmost pixel in
// the top bit), in byte order. The table is made at build time from a Debian console font
// (make_font_table.py), so that the page loads no font file.
#pragma once

#include <cstdint>

extern const std::uint8_t vga_font[256 * 16];
