// Code page 437 glyphs, the way back from Unicode, the UTF-8 a terminal is sent and the UTF-8
// it sends.
#include "pc/virtual/cp437_utf8.h"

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

TEST(Cp437Utf8, EveryGlyphSentReadsBackAsItsByte) {
    for (int byte = 1; byte < 256; ++byte) {
        SCOPED_TRACE(byte);
        char sent[4];
        const int length = cp437_utf8::encode(static_cast<std::uint8_t>(byte), sent);
        const auto* bytes = reinterpret_cast<const unsigned char*>(sent);
        if (length == 1) {
            EXPECT_EQ(cp437_utf8::sequence_length(bytes[0]), 0);  // ASCII is no sequence
            continue;
        }
        ASSERT_EQ(cp437_utf8::sequence_length(bytes[0]), length);
        for (int i = 1; i < length; ++i) {
            EXPECT_TRUE(cp437_utf8::continues(bytes, static_cast<std::size_t>(i), bytes[i]));
        }
        const std::uint32_t code_point =
            cp437_utf8::decode(bytes, static_cast<std::size_t>(length));
        EXPECT_EQ(code_point, cp437_utf8::glyph(static_cast<std::uint8_t>(byte)));
        EXPECT_EQ(cp437_utf8::byte_of(code_point), byte);
    }
}

TEST(Cp437Utf8, MalformedUtf8IsRefusedAtTheFirstByteThatShowsIt) {
    const struct {
        const char* start;  // the bytes so far, the lead byte first
        unsigned char next;
        bool continues;
    } cases[] = {
        {"\xC3", 0xA9, true},     {"\xC3", 'a', false},  // ASCII cuts it short
        {"\xC3", 0xC3, false},                           // and so does a new lead byte
        {"\xE0", 0x9F, false},                           // overlong
        {"\xE0", 0xA0, true},     {"\xED", 0x9F, true},      {"\xED", 0xA0, false},  // a surrogate
        {"\xF0", 0x8F, false},                                                       // overlong
        {"\xF4", 0x8F, true},     {"\xF4", 0x90, false},  // beyond U+10FFFF
        {"\xE2\x96", 0x91, true}, {"\xE2\x96", 0x41, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::string(c.start)));
        const std::string start = c.start;
        EXPECT_EQ(cp437_utf8::continues(reinterpret_cast<const unsigned char*>(start.data()),
                                        start.size(), c.next),
                  c.continues);
    }
    const struct {
        unsigned char lead;
        int length;
    } leads[] = {{0x41, 0}, {0x80, 0}, {0xBF, 0}, {0xC0, 0}, {0xC1, 0}, {0xC2, 2}, {0xDF, 2},
                 {0xE0, 3}, {0xEF, 3}, {0xF0, 4}, {0xF4, 4}, {0xF5, 0}, {0xFF, 0}};
    for (const auto& l : leads) EXPECT_EQ(cp437_utf8::sequence_length(l.lead), l.length) << +l.lead;
}

}  // namespace
