// The browser's key events as the PC's keyboard: KeyboardEvent.code names the key (its scan
// code), KeyboardEvent.key the character the layout typed, and the keys held and the locks make
// the BIOS shift flags. The keystroke words themselves come from pc/virtual/keystroke_words.h.
// Plain C++, so that it is tested off the browser.
#pragma once

#include <cstdint>

namespace web_keys {

// The lock states a key event tells (KeyboardEvent.getModifierState), as bits.
constexpr unsigned caps_lock = 1;
constexpr unsigned num_lock = 2;
constexpr unsigned scroll_lock = 4;
constexpr unsigned alt_graph = 8;  // AltGr held: Ctrl and Alt then type the layout's character

struct state {
    unsigned held = 0;   // the modifier and lock keys down (shift_keys' keys held)
    unsigned locks = 0;  // as the last event told them
    int alt_code = -1;   // the character code typed on the keypad with Alt held, -1 for none
};

struct result {
    bool for_the_pc;  // the key means something to the PC: the browser must not act on it
    std::uint16_t word;  // the keystroke the key gives, 0 for none
};

// A key went down (or repeated) or up. code is KeyboardEvent.code, character the code point of
// KeyboardEvent.key when that is one character (0 for a named key such as "Enter" or "Dead").
// A code of "" names no key, as a soft keyboard's characters come: the character alone counts.
// As the BIOS does, digits typed on the keypad with Alt held are a character code, whose
// character comes when Alt is let go.
result key_event(state* s, const char* code, bool down, std::uint32_t character, unsigned locks);

// The focus went elsewhere: the releases of the keys held will never come.
void forget_keys_held(state* s);

// The shift flags: the standard byte low (bit 7, Insert, is the PC's own and left 0), the
// extended byte high.
std::uint16_t shift_flags(const state& s);

}  // namespace web_keys
