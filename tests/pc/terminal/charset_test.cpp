// The locale's character set: from its codeset name, and what its 8-bit bytes stand for.
#include "pc/terminal/charset.h"

#include <gtest/gtest.h>

namespace {

using locale_charset::charset;

TEST(LocaleCharset, FromTheCodesetName) {
    EXPECT_EQ(locale_charset::of_codeset("UTF-8"), charset::utf8);
    EXPECT_EQ(locale_charset::of_codeset("utf8"), charset::utf8);
    EXPECT_EQ(locale_charset::of_codeset("ISO-8859-1"), charset::latin1);
    EXPECT_EQ(locale_charset::of_codeset("iso88591"), charset::latin1);
    EXPECT_EQ(locale_charset::of_codeset("ISO-8859-15"), charset::latin9);
    EXPECT_EQ(locale_charset::of_codeset("ANSI_X3.4-1968"), charset::ascii);
    EXPECT_EQ(locale_charset::of_codeset("KOI8-R"), charset::ascii);
    EXPECT_EQ(locale_charset::of_codeset(nullptr), charset::ascii);
}

TEST(LocaleCharset, EightBitBytes) {
    const struct {
        std::uint8_t byte;
        charset set;
        std::uint32_t code_point;
    } cases[] = {
        {0xE9, charset::latin1, 0xE9},   {0xE9, charset::latin9, 0xE9},
        {0xA4, charset::latin1, 0xA4},   {0xA4, charset::latin9, 0x20AC},  // the euro sign
        {0xBD, charset::latin9, 0x0153}, {0x85, charset::latin1, 0},       // a C1 control
        {0xE9, charset::ascii, 0},       {0xE9, charset::utf8, 0},         // part of a sequence
        {'a', charset::latin1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.byte));
        EXPECT_EQ(locale_charset::code_point_of(c.byte, c.set), c.code_point);
    }
}

}  // namespace
