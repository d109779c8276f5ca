// The keys that the terminal's own description (its terminfo entry) declares, each with the bytes
// it sends: what the decoder reads besides its built-in tables, for terminals whose keys those do
// not know (SCO's function keys, ESC F 2, a VT100's keypad as function keys).
#pragma once

#include <cstddef>
#include <cstdint>

#include "pc/virtual/keystroke_words.h"

namespace declared_keys {

// The longest key string kept: every terminal's keys fit in far fewer bytes, and a longer one is
// no key a person types.
constexpr std::size_t max_length = 16;
// More than the keys read (function keys with their Shift forms, the cursor block, the keypad).
constexpr std::size_t max_keys = 48;

// How a declared key stands against the built-in tables where both name the same bytes.
enum class rank : std::uint8_t {
    first,    // the entry's meaning wins: what the terminal says its own key sends
    fallback  // only where the built-in tables name no key (whose reading is the surer one)
};

struct declared {
    unsigned char bytes[max_length];
    std::uint8_t length;
    // The key, with modifiers; for a key that types a character (Backspace), key_count and the
    // character.
    keystroke_words::key key;
    std::uint8_t modifiers;
    unsigned char character;
    declared_keys::rank rank;
};

struct table {
    declared keys[max_keys];
    std::size_t count = 0;
};

// Adds a key's bytes; false, and nothing added, where the table is full, the bytes are too long,
// do not begin with ESC (a single byte is a key of its own already: Enter, Backspace, a letter,
// which no entry may take away), are ESC alone or a start that every sequence shares (ESC [, ESC
// O, ESC ESC), or are already declared (the first declaration stands).
bool add(table* t, const unsigned char* bytes, std::size_t length, keystroke_words::key key,
         unsigned modifiers, unsigned char character, rank r);

// The key declared with exactly these bytes, or nullptr.
const declared* find(const table* t, const unsigned char* bytes, std::size_t length);

// Some declared key's bytes go on beyond these, which are their start.
bool begins(const table* t, const unsigned char* bytes, std::size_t length);

// The keystroke word of a declared key, with Alt too when alt.
std::uint16_t word(const declared& d, bool alt);

}  // namespace declared_keys
