// Writes the few VGA glyphs that `zokboards png` draws with as C++ source, from the console font
// that the README's pictures use, so that the tool needs no font at run time:
//   glyph_table FONT > zokboards/vga_glyphs.cpp
#include <cstdio>
#include <string>

#include "scripts/pictures/psf_font.h"

namespace {

// Code page 437 bytes and the Unicode characters the font knows them by: the space, the shade
// of a filled cell, and what the boards' labels are written with.
struct wanted {
    unsigned char byte;
    char32_t ch;
};
const wanted glyphs[] = {{' ', U' '}, {0xB1, U'\u2592'}, {'0', U'0'}, {'1', U'1'}, {'2', U'2'},
                         {'3', U'3'}, {'4', U'4'},       {'5', U'5'}, {'6', U'6'}, {'7', U'7'},
                         {'8', U'8'}, {'9', U'9'},       {'a', U'a'}, {'b', U'b'}, {'d', U'd'},
                         {'o', U'o'}, {'r', U'r'}};

}  // namespace

int main(int argc, char** argv) {
    PsfFont font;
    std::string why;
    if (argc != 2 || !font.load(argv[1], &why)) {
        std::fprintf(stderr, "%s\n", argc != 2 ? "usage: glyph_table FONT" : why.c_str());
        return 2;
    }
    if (font.width() != 8 || font.height() != 16) {
        std::fprintf(stderr, "%s: not an 8 x 16 font\n", argv[1]);
        return 2;
    }
    std::printf(
        "// The VGA glyphs (8 x 16) that the pictures are drawn with, from the console font\n"
        "// FullGreek-VGA16 of Debian's console-setup-linux; made by "
        "scripts/pictures/glyph_table.\n"
        "#include \"zokboards/vga_glyphs.h\"\n\n"
        "// clang-format off\n"
        "const vga_glyph vga_glyphs[] = {\n");
    for (const wanted& w : glyphs) {
        const std::uint8_t* g = font.glyph(w.ch);
        if (g == nullptr) {
            std::fprintf(stderr, "%s: no glyph for U+%04X\n", argv[1], static_cast<unsigned>(w.ch));
            return 1;
        }
        std::printf("    {0x%02X, {", w.byte);
        for (int row = 0; row < 16; ++row) std::printf("%s0x%02X", row ? ", " : "", g[row]);
        std::printf("}},\n");
    }
    std::printf("};\n// clang-format on\n\nconst int vga_glyph_count = sizeof vga_glyphs / sizeof vga_glyphs[0];\n");
    return 0;
}
