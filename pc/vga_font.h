// The VGA's 8 x 16 font of code page 437, 16 bytes a glyph (top row first, leftmost pixel in
// the top bit), in byte order: the one font of everything that draws the PC's text as pixels (the
// web page, zokboards' pictures, the README's). The table is made at build time from a Debian
// console font (cmake/vga_font.cmake), so that no program loads a font file.
#pragma once

#include <cstdint>

extern const std::uint8_t vga_font[256 * 16];
