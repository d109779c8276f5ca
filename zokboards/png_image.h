// A small PNG writer: an image of palette indices, the palette, zlib for the compression.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct png_colour {
    std::uint8_t r, g, b;
};

struct indexed_image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;  // row after row, one palette index each
    std::vector<png_colour> palette;
};

// The bytes of the PNG file; empty when the image is too large to compress.
std::string encode_png(const indexed_image& image);
