// The glyphs of code page 437 in each character set a terminal's locale may have.
#include "pc/terminal/screen/glyphs.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/param_names.h"

namespace {

using locale_charset::charset;

struct glyph_case {
    std::uint8_t byte;
    charset set;
    const char* bytes;
    bool graphics;
};

void PrintTo(const glyph_case& c, std::ostream* os) {
    static const char* const sets[] = {"UTF_8", "Latin_1", "Latin_9", "ASCII"};
    *os << "byte " << int(c.byte) << " in " << sets[static_cast<int>(c.set)];
}

class Glyphs : public ::testing::TestWithParam<glyph_case> {};

TEST_P(Glyphs, EncodeInTheLocalesCharacterSet) {
    const glyph_case& c = GetParam();
    glyphs::encoded e = glyphs::encode(c.byte, c.set);
    EXPECT_EQ(std::string(e.bytes, static_cast<std::size_t>(e.length)), c.bytes);
    EXPECT_EQ(e.graphics, c.graphics);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Glyphs,
    ::testing::Values(
        glyph_case{177, charset::utf8, "\xE2\x96\x92", false},  // the editor's filled cell
        glyph_case{'A', charset::ascii, "A", false},
        glyph_case{176, charset::ascii, "a", true},  // every shade is the checkerboard
        glyph_case{177, charset::latin1, "a", true}, glyph_case{178, charset::latin9, "a", true},
        glyph_case{196, charset::ascii, "q", true},  // single lines
        glyph_case{179, charset::ascii, "x", true}, glyph_case{218, charset::ascii, "l", true},
        glyph_case{217, charset::ascii, "j", true},
        glyph_case{205, charset::ascii, "q", true},  // double lines drawn single
        glyph_case{186, charset::ascii, "x", true}, glyph_case{201, charset::ascii, "l", true},
        glyph_case{206, charset::ascii, "n", true},
        glyph_case{209, charset::ascii, "w", true},       // a tee of a top frame line
        glyph_case{130, charset::latin1, "\xE9", false},  // e acute: the locale's own
        glyph_case{130, charset::ascii, "e", false},      // ... or its plain letter
        glyph_case{171, charset::latin1, "\xBD", false},  // one half is in Latin-1,
        glyph_case{171, charset::latin9, "?", false},     // not in Latin-9
        glyph_case{248, charset::latin1, "\xB0", false},  // the degree sign: Latin-1 has it,
        glyph_case{248, charset::ascii, "f", true},       // ASCII through the graphics set
        glyph_case{219, charset::ascii, "#", false},      // the solid block has no line form
        glyph_case{0, charset::ascii, " ", false}, glyph_case{255, charset::latin1, "\xA0", false},
        glyph_case{255, charset::ascii, " ", false}, glyph_case{1, charset::ascii, "o", false},
        glyph_case{127, charset::ascii, "?", false}),
    param_names::printed());

}  // namespace
