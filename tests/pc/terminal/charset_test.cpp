// The locale's character set: from its codeset name or its own name, and what its 8-bit bytes
// stand for.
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

// The locale's name tells the codeset without its data; a name that does not is left to them.
TEST(LocaleCharset, FromTheLocaleName) {
    struct name_case {
        const char* name;
        bool told;
        charset set;
    };
    const name_case cases[] = {
        {"C.UTF-8", true, charset::utf8},
        {"en_GB.utf8", true, charset::utf8},
        {"sr_RS.UTF-8@latin", true, charset::utf8},
        {"de_DE.ISO-8859-15@euro", true, charset::latin9},
        {"fr_FR.ISO8859-1", true, charset::latin1},
        {"ru_RU.KOI8-R", true, charset::ascii},
        {"C", true, charset::ascii},
        {"POSIX", true, charset::ascii},
        {"", true, charset::ascii},
        {nullptr, true, charset::ascii},
        {"de_DE", false, charset::utf8},
        {"de_DE@euro", false, charset::utf8},
        {"en_US.", false, charset::utf8},
    };
    for (const name_case& c : cases) {
        charset set = charset::utf8;
        bool told = locale_charset::of_locale_name(c.name, &set);
        SCOPED_TRACE(c.name != nullptr ? c.name : "(none)");
        EXPECT_EQ(told, c.told);
        if (c.told) {
            EXPECT_EQ(set, c.set);
        }
    }
}

}  // namespace
