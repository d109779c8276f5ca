// The BIOS keystroke words (scan code high, character low): which word a key gives, alone and
// with Shift, Ctrl or Alt, and what the standard keyboard service makes of the extended words.
#pragma once

#include <cstdint>

namespace keystroke_words {

// The modifiers held with a key, as bits. They are those of xterm's modifier parameter less one
// (and of the kitty keyboard protocol's), so a terminal's report of them is a mask away.
constexpr unsigned shift = 1;
constexpr unsigned alt = 2;
constexpr unsigned ctrl = 4;

// The keys that type no character of their own: function keys, the separate cursor block, Tab
// (for its Shift form), the keypad in application mode, and the keypad with Num Lock off (as
// the kitty keyboard protocol names those keys).
// clang-format off
enum key : int {
    f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12,
    up, down, left, right, home, end, page_up, page_down, insert, del, tab,
    pad_enter, pad_star, pad_plus, pad_minus, pad_slash, pad_dot,
    pad_0, pad_1, pad_2, pad_3, pad_4, pad_5, pad_6, pad_7, pad_8, pad_9,
    pad_home, pad_up, pad_page_up, pad_left, pad_begin, pad_right,
    pad_end, pad_down, pad_page_down, pad_insert, pad_delete,
    key_count
};
// clang-format on

constexpr std::uint16_t esc_word = 0x011B;
constexpr std::uint16_t alt_esc_word = 0x0100;

// The word of a key with modifiers held. The BIOS has one word per key and modifier: of several
// held, Alt counts, then Ctrl, then Shift.
std::uint16_t of_key(key k, unsigned modifiers);

// The scan code of the US-keyboard key that types an ASCII byte; for a control byte, the key
// held with Ctrl (NUL is Ctrl-2, DEL is Backspace). Bytes above 7Fh count by their low 7 bits.
std::uint8_t scan_code(unsigned char ascii);

// The word of an ASCII byte typed as a key by itself: a 1E61h, A 1E41h, Ctrl-A 1E01h, Enter
// (CR or LF) 1C0Dh, Backspace (BS or DEL) 0E08h, NUL 0300h.
std::uint16_t of_byte(unsigned char ascii);

// The word of the key that types an ASCII byte, held with Alt: character 00h, the digit row at
// its own scan codes 78h-83h (Alt-1 7800h), the space kept (3920h).
std::uint16_t alt_of_byte(unsigned char ascii);

// The word of the key that types an ASCII byte, held with Ctrl: a letter and the keys of [, ],
// backslash, 6, - and 2 their control characters (Ctrl-A 1E01h, Ctrl-[ 1A1Bh, Ctrl-2 0300h), Enter
// 1C0Ah, Backspace 0E7Fh, Tab 9400h, Esc 011Bh, the space 3920h; 0 for a key with which the BIOS
// gives no keystroke at all (Ctrl-1, say).
std::uint16_t ctrl_of_byte(unsigned char ascii);

// The character that the US-keyboard key typing an ASCII byte types with Shift (A for a, ! for
// 1); a byte that Shift does not change, or one already shifted, is itself.
unsigned char shifted(unsigned char ascii);

// A character that no key of its own types (a code page 437 byte from a UTF-8 character): scan
// code 00h, as the BIOS gives a character entered with Alt and the keypad.
std::uint16_t of_character(std::uint8_t cp437);

// The word as function 00h/01h hands it over; false when the standard service does not know the
// key at all (it is then taken out of the buffer and skipped).
bool standard_form(std::uint16_t word, std::uint16_t* standard);

}  // namespace keystroke_words
