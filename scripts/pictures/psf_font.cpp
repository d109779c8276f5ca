// PSF fonts: the header, the glyph bitmaps and the Unicode table that maps characters to glyphs.
#include "scripts/pictures/psf_font.h"

#include <zlib.h>

namespace {

bool read_gzip(const std::string& path, std::vector<std::uint8_t>* bytes) {
    gzFile file = gzopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    std::uint8_t block[8192];
    int n;
    while ((n = gzread(file, block, sizeof block)) > 0)
        bytes->insert(bytes->end(), block, block + n);
    gzclose(file);
    return n == 0;
}

std::uint32_t little_endian(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
           (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// One UTF-8 character from the table; the bytes 0xFE and 0xFF end it without being taken.
char32_t next_utf8(const std::vector<std::uint8_t>& b, std::size_t* at) {
    std::uint8_t lead = b[(*at)++];
    int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    char32_t ch = more == 0 ? lead : lead & (0x3F >> more);
    for (; more > 0 && *at < b.size() && b[*at] < 0xFE; --more)
        ch = (ch << 6) | (b[(*at)++] & 0x3F);
    return ch;
}

}  // namespace

bool PsfFont::load(const std::string& path, std::string* why) {
    std::vector<std::uint8_t> file;
    if (!read_gzip(path, &file)) {
        *why = path + ": cannot be read as a gzip file";
        return false;
    }
    if (file.size() >= 4 && file[0] == 0x36 && file[1] == 0x04) return read_psf1(file, why);
    if (file.size() >= 32 && little_endian(file, 0) == 0x864AB572u) return read_psf2(file, why);
    *why = path + ": not a PSF font";
    return false;
}

// Version 1: 8 pixels wide, 256 or 512 glyphs, a table of 16-bit characters per glyph, each list
// ended by FFFFh (FFFEh starts sequences, which a single cell cannot show).
bool PsfFont::read_psf1(const std::vector<std::uint8_t>& file, std::string* why) {
    int mode = file[2];
    width_ = 8;
    height_ = file[3];
    glyph_bytes_ = static_cast<std::size_t>(height_);
    std::size_t count = (mode & 1) ? 512 : 256;
    std::size_t table = 4 + count * glyph_bytes_;
    if (!(mode & 2) || file.size() < table) {
        *why = "a PSF1 font without a Unicode table";
        return false;
    }
    glyphs_.assign(file.begin() + 4, file.begin() + static_cast<long>(table));
    std::size_t at = table;
    for (std::size_t g = 0; g < count && at + 1 < file.size(); ++g) {
        bool in_sequence = false;
        for (; at + 1 < file.size(); at += 2) {
            std::uint16_t ch = static_cast<std::uint16_t>(file[at] | (file[at + 1] << 8));
            if (ch == 0xFFFF) break;
            if (ch == 0xFFFE) in_sequence = true;
            if (!in_sequence) glyph_of_.emplace(ch, g);
        }
        at += 2;
    }
    return true;
}

// Version 2: any size, the header gives it; the table holds UTF-8, 0xFE starts sequences and 0xFF
// ends each glyph's list.
bool PsfFont::read_psf2(const std::vector<std::uint8_t>& file, std::string* why) {
    std::uint32_t header = little_endian(file, 8);
    std::uint32_t flags = little_endian(file, 12);
    std::size_t count = little_endian(file, 16);
    glyph_bytes_ = little_endian(file, 20);
    height_ = static_cast<int>(little_endian(file, 24));
    width_ = static_cast<int>(little_endian(file, 28));
    std::size_t table = header + count * glyph_bytes_;
    if (!(flags & 1) || file.size() < table) {
        *why = "a PSF2 font without a Unicode table";
        return false;
    }
    glyphs_.assign(file.begin() + header, file.begin() + static_cast<long>(table));
    std::size_t at = table;
    for (std::size_t g = 0; g < count && at < file.size(); ++g) {
        bool in_sequence = false;
        while (at < file.size() && file[at] != 0xFF) {
            if (file[at] == 0xFE) {
                in_sequence = true;
                ++at;
                continue;
            }
            char32_t ch = next_utf8(file, &at);
            if (!in_sequence) glyph_of_.emplace(ch, g);
        }
        ++at;
    }
    return true;
}

const std::uint8_t* PsfFont::glyph(char32_t ch) const {
    auto found = glyph_of_.find(ch);
    if (found == glyph_of_.end()) return nullptr;
    return glyphs_.data() + found->second * glyph_bytes_;
}
