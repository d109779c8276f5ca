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
