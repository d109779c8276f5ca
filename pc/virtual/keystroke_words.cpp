// The keystroke words of the PC's keys: tables of the US keyboard as the BIOS reports it.
#include "pc/virtual/keystroke_words.h"

#include <cstddef>

namespace keystroke_words {

namespace {

// The scan code of the key that types each ASCII byte; control bytes are Ctrl with a key.
const std::uint8_t ascii_scan[128] = {
    0x03, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22,  // NUL ^A-^G
    0x0E, 0x0F, 0x1C, 0x25, 0x26, 0x1C, 0x31, 0x18,  // BS Tab LF ^K ^L CR ^N ^O
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11,  // ^P-^W
    0x2D, 0x15, 0x2C, 0x01, 0x2B, 0x1B, 0x07, 0x0C,  // ^X ^Y ^Z Esc ^\ ^] ^^ ^_
    0x39, 0x02, 0x28, 0x04, 0x05, 0x06, 0x08, 0x28,  // space ! " # $ % & '
    0x0A, 0x0B, 0x09, 0x0D, 0x33, 0x0C, 0x34, 0x35,  // ( ) * + , - . /
    0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08,  // 0-7
    0x09, 0x0A, 0x27, 0x27, 0x33, 0x0D, 0x34, 0x35,  // 8 9 : ; < = > ?
    0x03, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22,  // @ A-G
    0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // H-O
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11,  // P-W
    0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x07, 0x0C,  // X Y Z [ \ ] ^ _
    0x29, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22,  // ` a-g
    0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // h-o
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11,  // p-w
    0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x29, 0x0E,  // x y z { | } ~ DEL
};

struct key_words {
    std::uint16_t plain, shift, ctrl, alt;
};

const key_words keys[key_count] = {
    {0x3B00, 0x5400, 0x5E00, 0x6800},  // F1
    {0x3C00, 0x5500, 0x5F00, 0x6900},  // F2
    {0x3D00, 0x5600, 0x6000, 0x6A00},  // F3
    {0x3E00, 0x5700, 0x6100, 0x6B00},  // F4
    {0x3F00, 0x5800, 0x6200, 0x6C00},  // F5
    {0x4000, 0x5900, 0x6300, 0x6D00},  // F6
    {0x4100, 0x5A00, 0x6400, 0x6E00},  // F7
    {0x4200, 0x5B00, 0x6500, 0x6F00},  // F8
    {0x4300, 0x5C00, 0x6600, 0x7000},  // F9
    {0x4400, 0x5D00, 0x6700, 0x7100},  // F10
    {0x8500, 0x8700, 0x8900, 0x8B00},  // F11
    {0x8600, 0x8800, 0x8A00, 0x8C00},  // F12
    // The separate cursor block: Shift changes nothing, Alt drops the E0h.
    {0x48E0, 0x48E0, 0x8DE0, 0x9800},  // Up
    {0x50E0, 0x50E0, 0x91E0, 0xA000},  // Down
    {0x4BE0, 0x4BE0, 0x73E0, 0x9B00},  // Left
    {0x4DE0, 0x4DE0, 0x74E0, 0x9D00},  // Right
    {0x47E0, 0x47E0, 0x77E0, 0x9700},  // Home
    {0x4FE0, 0x4FE0, 0x75E0, 0x9F00},  // End
    {0x49E0, 0x49E0, 0x84E0, 0x9900},  // Page Up
    {0x51E0, 0x51E0, 0x76E0, 0xA100},  // Page Down
    {0x52E0, 0x52E0, 0x92E0, 0xA200},  // Insert
    {0x53E0, 0x53E0, 0x93E0, 0xA300},  // Delete
    {0x0F09, 0x0F00, 0x9400, 0xA500},  // Tab
    // The keypad in application mode; its digits are those of Num Lock on.
    {0xE00D, 0xE00D, 0xE00A, 0xA600},  // Enter
    {0x372A, 0x372A, 0x9600, 0x3700},  // *
    {0x4E2B, 0x4E2B, 0x9000, 0x4E00},  // +
    {0x4A2D, 0x4A2D, 0x8E00, 0x4A00},  // -
    {0xE02F, 0xE02F, 0x9500, 0xA400},  // /
    {0x532E, 0x532E, 0x532E, 0x532E},  // .
    {0x5230, 0x5230, 0x5230, 0x5230},  // 0
    {0x4F31, 0x4F31, 0x4F31, 0x4F31},  // 1
    {0x5032, 0x5032, 0x5032, 0x5032},  // 2
    {0x5133, 0x5133, 0x5133, 0x5133},  // 3
    {0x4B34, 0x4B34, 0x4B34, 0x4B34},  // 4
    {0x4C35, 0x4C35, 0x4C35, 0x4C35},  // 5
    {0x4D36, 0x4D36, 0x4D36, 0x4D36},  // 6
    {0x4737, 0x4737, 0x4737, 0x4737},  // 7
    {0x4838, 0x4838, 0x4838, 0x4838},  // 8
    {0x4939, 0x4939, 0x4939, 0x4939},  // 9
    // The keypad with Num Lock off. The terminal has applied Shift and Num Lock already when it
    // names one of these keys, so Shift changes nothing; Alt with the keypad enters a character
    // code on the PC, which no terminal reports, and leaves the key as it is.
    {0x4700, 0x4700, 0x7700, 0x4700},  // Home
    {0x4800, 0x4800, 0x8D00, 0x4800},  // Up
    {0x4900, 0x4900, 0x8400, 0x4900},  // Page Up
    {0x4B00, 0x4B00, 0x7300, 0x4B00},  // Left
    {0x4C00, 0x4C00, 0x8F00, 0x4C00},  // the middle key, 5
    {0x4D00, 0x4D00, 0x7400, 0x4D00},  // Right
    {0x4F00, 0x4F00, 0x7500, 0x4F00},  // End
    {0x5000, 0x5000, 0x9100, 0x5000},  // Down
    {0x5100, 0x5100, 0x7600, 0x5100},  // Page Down
    {0x5200, 0x5200, 0x9200, 0x5200},  // Insert
    {0x5300, 0x5300, 0x9300, 0x5300},  // Delete
};

// The main block's keys that Shift gives another character, each plain and shifted.
constexpr char unshifted_keys[] = "`1234567890-=[]\\;',./";
constexpr char shifted_keys[] = "~!@#$%^&*()_+{}|:\"<>?";

std::uint16_t word(std::uint8_t scan, std::uint8_t character) {
    return static_cast<std::uint16_t>(scan << 8 | character);
}

}  // namespace

std::uint16_t of_key(key k, unsigned modifiers) {
    const key_words& words = keys[k];
    if (modifiers & alt) return words.alt;
    if (modifiers & ctrl) return words.ctrl;
    if (modifiers & shift) return words.shift;
    return words.plain;
}

std::uint8_t scan_code(unsigned char ascii) { return ascii_scan[ascii & 0x7F]; }

std::uint16_t of_byte(unsigned char ascii) {
    switch (ascii) {
    case 0x00:
        return 0x0300;
    case 0x08:
    case 0x7F:
        return 0x0E08;
    case 0x0A:
    case 0x0D:
        return 0x1C0D;
    default:
        return word(scan_code(ascii), ascii & 0x7F);
    }
}

std::uint16_t alt_of_byte(unsigned char ascii) {
    const std::uint8_t scan = scan_code(ascii);
    switch (scan) {
    case 0x01:
        return alt_esc_word;
    case 0x0E:
        return 0x0E00;
    case 0x0F:
        return 0xA500;
    case 0x1C:
        return 0x1C00;
    case 0x39:
        return 0x3920;
    default:
        if (scan >= 0x02 && scan <= 0x0D) return word(scan + 0x76, 0);
        return word(scan, 0);
    }
}

std::uint16_t ctrl_of_byte(unsigned char ascii) {
    const std::uint8_t scan = scan_code(ascii);
    const unsigned char letter = ascii & 0xDF;
    if (letter >= 'A' && letter <= 'Z') return word(scan, letter & 0x1F);
    switch (scan) {
    case 0x01:  // Esc
        return 0x011B;
    case 0x03:  // 2 @: NUL
        return 0x0300;
    case 0x07:  // 6 ^
        return 0x071E;
    case 0x0C:  // - _
        return 0x0C1F;
    case 0x0E:  // Backspace
        return 0x0E7F;
    case 0x0F:  // Tab
        return 0x9400;
    case 0x1A:  // [ {
        return 0x1A1B;
    case 0x1B:  // ] }
        return 0x1B1D;
    case 0x1C:  // Enter
        return 0x1C0A;
    case 0x2B:  // \ |
        return 0x2B1C;
    case 0x39:  // the space
        return 0x3920;
    default:
        return 0;
    }
}

unsigned char shifted(unsigned char ascii) {
    if (ascii >= 'a' && ascii <= 'z') return static_cast<unsigned char>(ascii - 'a' + 'A');
    for (std::size_t i = 0; unshifted_keys[i] != '\0'; ++i) {
        if (static_cast<unsigned char>(unshifted_keys[i]) == ascii) {
            return static_cast<unsigned char>(shifted_keys[i]);
        }
    }
    return ascii;
}

std::uint16_t of_character(std::uint8_t cp437) { return cp437; }

bool standard_form(std::uint16_t word, std::uint16_t* standard) {
    std::uint8_t scan = word >> 8;
    std::uint8_t ch = word & 0xFF;
    if (scan == 0xE0 && (ch == 0x0D || ch == 0x0A || ch == 0x2F)) {
        // Keypad Enter, Ctrl-keypad Enter and keypad slash.
        *standard = static_cast<std::uint16_t>(((ch == 0x2F ? 0x35 : 0x1C) << 8) | ch);
        return true;
    }
    if (ch == 0xE0 && scan != 0) {
        // A grey key reads as its keypad twin with Num Lock off, unless only the extended
        // service knows it (Ctrl and Alt with the grey keys).
        if (scan > 0x84) return false;
        *standard = static_cast<std::uint16_t>(scan << 8);
        return true;
    }
    if (scan > 0x84) return false;
    *standard = word;
    return true;
}

}  // namespace keystroke_words
