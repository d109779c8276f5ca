// PNG: the signature, then IHDR (8-bit palette indices), PLTE, one IDAT and IEND, each chunk with
// its CRC; every row unfiltered, the whole compressed at once.
#include "zokboards/png_image.h"

#include <zlib.h>

namespace {

// Most significant byte first, as PNG wants its integers, whatever the byte order of the machine:
// 258 goes out as 00 00 01 02.
void put_be32(std::string* out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) *out += static_cast<char>((value >> shift) & 0xFF);
}

// The length counts the data alone, while the CRC covers the type and the data, so those two are
// joined in body before it is computed. type must point to at least four characters.
void put_chunk(std::string* out, const char* type, const std::string& data) {
    put_be32(out, static_cast<std::uint32_t>(data.size()));
    std::string body = std::string(type, 4) + data;
    *out += body;
    uLong crc =
        crc32(0L, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
    put_be32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

std::string encode_png(const indexed_image& image) {
    std::string header;
    put_be32(&header, static_cast<std::uint32_t>(image.width));
    put_be32(&header, static_cast<std::uint32_t>(image.height));
    // The explicit 5 keeps the zero bytes; without it the string would end after \x03 and IHDR
    // would be 10 bytes instead of 13.
    header += std::string("\x08\x03\x00\x00\x00",
                          5);  // depth 8, palette, deflate, no filter, no interlace

    std::string palette;
    for (const png_colour& c : image.palette) {
        palette += static_cast<char>(c.r);
        palette += static_cast<char>(c.g);
        palette += static_cast<char>(c.b);
    }

    std::vector<Bytef> raw;
    // Each row takes one filter byte plus its pixels, so a 3 by 2 image gives 8 bytes.
    raw.reserve(static_cast<std::size_t>(image.height) * (image.width + 1));
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0);  // filter type: none
        const std::uint8_t* row = &image.pixels[static_cast<std::size_t>(y) * image.width];
        raw.insert(raw.end(), row, row + image.width);
    }
    // packed_size goes into compress2 as the room available and comes back as the length used, so
    // IDAT is cut to it rather than to packed.size().
    uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<Bytef> packed(packed_size);
    if (compress2(packed.data(), &packed_size, raw.data(), static_cast<uLong>(raw.size()), 9) !=
        Z_OK) {
        return std::string();
    }

    std::string png("\x89PNG\r\n\x1A\n", 8);
    put_chunk(&png, "IHDR", header);
    put_chunk(&png, "PLTE", palette);
    put_chunk(&png, "IDAT", std::string(reinterpret_cast<const char*>(packed.data()), packed_size));
    put_chunk(&png, "IEND", std::string());
    return png;
}
