// Code page 437 glyphs, the way back from Unicode, and the UTF-8 a terminal is sent.
#include "pc/terminal/cp437_utf8.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

TEST(Cp437, GlyphsOfTheBytesThatAreEasyToGetWrong) {
    const struct {
        std::uint8_t byte;
        std::uint32_t glyph;
    } cases[] = {
        {0x00, 0x0020},  // shown as a blank, never as NUL
        {0x01, 0x263A},  // the PC's smiley, not SOH
        {0x0A, 0x25D9},  // not a line feed
        {0x1B, 0x2190},  // not ESC
        {0x1F, 0x25BC}, {0x20, 0x0020}, {0x7E, 0x007E}, {0x7F, 0x2302},  // the house, not DEL
        {0x80, 0x00C7}, {0x9E, 0x20A7}, {0xB1, 0x2592},  // medium shade: the editor's filled cell
        {0xC4, 0x2500}, {0xDB, 0x2588}, {0xE1, 0x00DF}, {0xFE, 0x25A0},
        {0xFF, 0x00A0},  // no-break space
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.byte);
        EXPECT_EQ(cp437_utf8::glyph(c.byte), c.glyph);
    }
}

TEST(Cp437, EveryByteWithAGlyphOfItsOwnComesBack) {
    for (int byte = 0; byte < 256; ++byte) {
        const std::uint32_t glyph = cp437_utf8::glyph(static_cast<std::uint8_t>(byte));
        int owners = 0;
        for (int other = 0; other < 256; ++other) {
            if (cp437_utf8::glyph(static_cast<std::uint8_t>(other)) == glyph) ++owners;
        }
        SCOPED_TRACE(byte);
        if (owners == 1) {
            EXPECT_EQ(cp437_utf8::byte_of(glyph), byte);
        } else {
            EXPECT_TRUE(byte == 0x00 || byte == 0x20);  // only the two blanks share
            EXPECT_EQ(cp437_utf8::byte_of(glyph), 0x20);
        }
    }
}

TEST(Cp437, CharactersWithoutAByteOfTheirOwn) {
    const struct {
        std::uint32_t code_point;
        int byte;
    } cases[] = {
        {0x0000, -1},   {0x000A, -1},   {0x001B, -1}, {0x007F, -1},  // control codes
        {0x20AC, -1},                                                // the euro came later
        {0x1F600, -1},                                               // beyond the BMP
        {0x03B2, 0xE1},                                              // beta, drawn as sharp s
        {0x03BC, 0xE6}, {0x0041, 0x41},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code_point);
        EXPECT_EQ(cp437_utf8::byte_of(c.code_point), c.byte);
    }
}

TEST(Cp437, Utf8OfAGlyphHasTheLengthOfItsCodePoint) {
    const struct {
        std::uint8_t byte;
        std::string utf8;
    } cases[] = {
        {0x00, " "},
        {0x41, "A"},
        {0x82, "\xC3\xA9"},      // é
        {0xFF, "\xC2\xA0"},      // no-break space
        {0xB1, "\xE2\x96\x92"},  // ▒
        {0x01, "\xE2\x98\xBA"},  // ☺
        {0x7F, "\xE2\x8C\x82"},  // ⌂
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.byte);
        char out[4] = {'#', '#', '#', '#'};
        const int length = cp437_utf8::encode(c.byte, out);
        EXPECT_EQ(std::string(out, length > 0 ? length : 0), c.utf8);
        for (int i = length; i < 4; ++i) EXPECT_EQ(out[i], '#');  // nothing written beyond
    }
}

}  // namespace
