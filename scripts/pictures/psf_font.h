// A Linux console font in the PSF format (version 1 or 2, gzip-compressed as Debian ships them)
// with its Unicode table: the bitmap that shows a character.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class PsfFont {
  public:
    // Reads the font; false with a reason when the file is not a PSF font with a Unicode table.
    bool load(const std::string& path, std::string* why);

    int width() const { return width_; }
    int height() const { return height_; }
    // The glyph of a character, row after row, each row bytes_per_row() bytes with the leftmost
    // pixel in the top bit; nullptr when the font has none for it.
    const std::uint8_t* glyph(char32_t ch) const;
    int bytes_per_row() const { return (width_ + 7) / 8; }

  private:
    bool read_psf1(const std::vector<std::uint8_t>& file, std::string* why);
    bool read_psf2(const std::vector<std::uint8_t>& file, std::string* why);

    int width_ = 0, height_ = 0;
    std::size_t glyph_bytes_ = 0;
    std::vector<std::uint8_t> glyphs_;
    std::unordered_map<char32_t, std::size_t> glyph_of_;
};
