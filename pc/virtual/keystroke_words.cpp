// The standard service's view of extended keystroke words.
#include "pc/virtual/keystroke_words.h"

bool standard_keystroke(std::uint16_t word, std::uint16_t* standard) {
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
