// The BIOS keystroke words of the US keyboard: each key alone, with Shift, Ctrl and Alt.
#include "pc/virtual/keystroke_words.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "tests/pc/us_keyboard.h"

namespace {

namespace kw = keystroke_words;

TEST(KeystrokeWords, TheMainBlockTypesItsCharactersAtTheScanCodeOfItsKey) {
    for (const main_key& k : main_keys) {
        SCOPED_TRACE(k.plain);
        EXPECT_EQ(kw::of_byte(static_cast<unsigned char>(k.plain)), typed(k.plain, k.scan));
        EXPECT_EQ(kw::of_byte(static_cast<unsigned char>(k.shifted)), typed(k.shifted, k.scan));
        EXPECT_EQ(kw::alt_of_byte(static_cast<unsigned char>(k.plain)), k.alt);
        EXPECT_EQ(kw::alt_of_byte(static_cast<unsigned char>(k.shifted)), k.alt);
    }
}

TEST(KeystrokeWords, ControlBytesAreTheKeysTheyComeFrom) {
    const struct {
        unsigned char byte;
        std::uint16_t alone, with_alt;
    } cases[] = {
        {0x01, 0x1E01, 0x1E00},  // Ctrl-A; Ctrl-Alt-A has Alt-A's word
        {0x1A, 0x2C1A, 0x2C00},  // Ctrl-Z
        {0x00, 0x0300, 0x7900},  // Ctrl-2, NUL; with Alt, Alt-2
        {0x1E, 0x071E, 0x7D00},  // Ctrl-6, whose Alt form is the digit row's
        {0x0D, 0x1C0D, 0x1C00},  // Enter
        {0x0A, 0x1C0D, 0x1C00},  // Ctrl-Enter sends LF: Enter's word
        {0x09, 0x0F09, 0xA500},  // Tab; Alt-Tab is an extended key
        {0x08, 0x0E08, 0x0E00},  // Backspace, sent as BS
        {0x7F, 0x0E08, 0x0E00},  // and as DEL
        {0x1B, 0x011B, 0x0100},  // Esc
        {0x20, 0x3920, 0x3920},  // Alt keeps the space's character
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.byte);
        EXPECT_EQ(kw::of_byte(c.byte), c.alone);
        EXPECT_EQ(kw::alt_of_byte(c.byte), c.with_alt);
    }
}

TEST(KeystrokeWords, OfSeveralModifiersAltCountsThenCtrlThenShift) {
    const struct {
        kw::key k;
        unsigned modifiers;
        std::uint16_t word;
    } cases[] = {
        {kw::f1, 0, 0x3B00},
        {kw::f1, kw::shift, 0x5400},
        {kw::f1, kw::ctrl | kw::shift, 0x5E00},
        {kw::f1, kw::alt | kw::ctrl | kw::shift, 0x6800},
        {kw::f12, kw::shift | kw::alt, 0x8C00},
        // The separate cursor block: Shift changes nothing, Ctrl keeps the E0h, Alt drops it.
        {kw::up, kw::shift, 0x48E0},
        {kw::up, kw::ctrl, 0x8DE0},
        {kw::up, kw::alt, 0x9800},
        {kw::del, kw::ctrl | kw::shift, 0x93E0},
        {kw::tab, kw::shift, 0x0F00},
        {kw::pad_enter, 0, 0xE00D},
        {kw::pad_enter, kw::ctrl, 0xE00A},
        {kw::pad_slash, kw::alt, 0xA400},
        {kw::pad_7, kw::alt | kw::ctrl, 0x4737},  // a keypad digit is a digit, whatever is held
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.k << " with " << c.modifiers);
        EXPECT_EQ(kw::of_key(c.k, c.modifiers), c.word);
    }
}

TEST(KeystrokeWords, ShiftTypesTheUsKeysOtherCharacter) {
    for (const main_key& k : main_keys) {
        SCOPED_TRACE(k.plain);
        EXPECT_EQ(kw::shifted(static_cast<unsigned char>(k.plain)), k.shifted);
        EXPECT_EQ(kw::shifted(static_cast<unsigned char>(k.shifted)), k.shifted);
    }
    for (unsigned char c : {' ', '\r', '\t', '\x1B', '\x7F'}) EXPECT_EQ(kw::shifted(c), c);
}

TEST(KeystrokeWords, CtrlGivesAControlCharacterForSomeKeysOnly) {
    const struct {
        unsigned char key;
        std::uint16_t word;
    } cases[] = {
        {'a', 0x1E01},  {'A', 0x1E01},  {'z', 0x2C1A},  {'[', 0x1A1B},  {'{', 0x1A1B},
        {']', 0x1B1D},  {'\\', 0x2B1C}, {'6', 0x071E},  {'^', 0x071E},  {'-', 0x0C1F},
        {'2', 0x0300},  {'@', 0x0300},  {'\r', 0x1C0A}, {0x7F, 0x0E7F}, {'\t', 0x9400},
        {0x1B, 0x011B}, {' ', 0x3920},  {'1', 0},       {';', 0},       {'=', 0},
        {'/', 0},       {'`', 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(kw::ctrl_of_byte(c.key), c.word);
    }
}

TEST(KeystrokeWords, TheKeypadWithNumLockOffIsTheCursorBlocksTwin) {
    const struct {
        kw::key pad, grey;
    } twins[] = {
        {kw::pad_home, kw::home},       {kw::pad_up, kw::up},
        {kw::pad_page_up, kw::page_up}, {kw::pad_left, kw::left},
        {kw::pad_right, kw::right},     {kw::pad_end, kw::end},
        {kw::pad_down, kw::down},       {kw::pad_page_down, kw::page_down},
        {kw::pad_insert, kw::insert},   {kw::pad_delete, kw::del},
    };
    for (const auto& t : twins) {
        SCOPED_TRACE(t.pad);
        // The same scan code without the E0h of the separate block, Ctrl's too.
        EXPECT_EQ(kw::of_key(t.pad, 0), kw::of_key(t.grey, 0) & 0xFF00);
        EXPECT_EQ(kw::of_key(t.pad, kw::ctrl) >> 8, kw::of_key(t.grey, kw::ctrl) >> 8);
        EXPECT_EQ(kw::of_key(t.pad, kw::ctrl) & 0xFF, 0);
        // What the standard service makes of the grey key is the keypad's word.
        std::uint16_t standard = 0;
        ASSERT_TRUE(kw::standard_form(kw::of_key(t.grey, 0), &standard));
        EXPECT_EQ(standard, kw::of_key(t.pad, 0));
    }
    EXPECT_EQ(kw::of_key(kw::pad_begin, 0), 0x4C00);
    EXPECT_EQ(kw::of_key(kw::pad_begin, kw::ctrl), 0x8F00);
}

TEST(KeystrokeWords, NoKeyGivesTheEmptyWord) {
    for (int k = 0; k < kw::key_count; ++k) {
        for (unsigned modifiers = 0; modifiers < 8; ++modifiers) {
            EXPECT_NE(kw::of_key(static_cast<kw::key>(k), modifiers), 0) << k << " " << modifiers;
        }
    }
    for (int byte = 0; byte < 0x80; ++byte) {
        EXPECT_NE(kw::of_byte(static_cast<unsigned char>(byte)), 0) << byte;
        EXPECT_NE(kw::alt_of_byte(static_cast<unsigned char>(byte)), 0) << byte;
    }
}

}  // namespace
