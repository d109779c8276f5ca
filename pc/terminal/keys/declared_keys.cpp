// The declared keys' table: a short list searched by its bytes, which is all the few keys of one
// terminal need.
#include "pc/terminal/keys/declared_keys.h"

#include <cstring>

#include "pc/terminal/keys/control_sequence.h"

namespace declared_keys {

namespace {

using control_sequence::esc;

// ESC alone and the two-byte starts of the sequence families: as keys they would stop the
// families' own sequences from being read at all.
bool is_shared_start(const unsigned char* bytes, std::size_t length) {
    if (length == 1) return true;
    return length == 2 && (bytes[1] == '[' || bytes[1] == 'O' || bytes[1] == esc);
}

}  // namespace

bool add(table* t, const unsigned char* bytes, std::size_t length, keystroke_words::key key,
         unsigned modifiers, unsigned char character, rank r) {
    if (t->count >= max_keys || length == 0 || length > max_length || bytes[0] != esc) return false;
    if (is_shared_start(bytes, length) || find(t, bytes, length) != nullptr) return false;
    declared& d = t->keys[t->count++];
    std::memcpy(d.bytes, bytes, length);
    d.length = static_cast<std::uint8_t>(length);
    d.key = key;
    d.modifiers = static_cast<std::uint8_t>(modifiers);
    d.character = character;
    d.rank = r;
    return true;
}

const declared* find(const table* t, const unsigned char* bytes, std::size_t length) {
    if (t == nullptr) return nullptr;
    for (std::size_t i = 0; i < t->count; ++i) {
        const declared& d = t->keys[i];
        if (d.length == length && std::memcmp(d.bytes, bytes, length) == 0) return &d;
    }
    return nullptr;
}

bool begins(const table* t, const unsigned char* bytes, std::size_t length) {
    if (t == nullptr) return false;
    for (std::size_t i = 0; i < t->count; ++i) {
        const declared& d = t->keys[i];
        if (d.length > length && std::memcmp(d.bytes, bytes, length) == 0) return true;
    }
    return false;
}

std::uint16_t word(const declared& d, bool alt) {
    if (d.key == keystroke_words::key_count) {
        return alt ? keystroke_words::alt_of_byte(d.character)
                   : keystroke_words::of_byte(d.character);
    }
    return keystroke_words::of_key(d.key, d.modifiers | (alt ? keystroke_words::alt : 0));
}

}  // namespace declared_keys
