// The browser's key names to the PC's keys. A key of the main block counts by the character it
// types on the US keyboard, whose scan code the BIOS tables give; the character typed comes from
// the layout, as a keyboard driver gives it on the PC.
#include "pc/web/web_keys.h"

#include <cstring>

#include "pc/virtual/cp437_utf8.h"
#include "pc/virtual/keystroke_words.h"
#include "pc/virtual/shift_keys.h"

namespace web_keys {

namespace {

namespace kw = keystroke_words;

namespace sk = shift_keys;

struct held_key {
    const char* code;
    unsigned key;
};
const held_key held_keys[] = {
    {"ShiftLeft", sk::left_shift},     {"ShiftRight", sk::right_shift},
    {"ControlLeft", sk::left_ctrl},    {"ControlRight", sk::right_ctrl},
    {"AltLeft", sk::left_alt},         {"AltRight", sk::right_alt},
    {"ScrollLock", sk::scroll_lock_key}, {"NumLock", sk::num_lock_key},
    {"CapsLock", sk::caps_lock_key},   {"PrintScreen", sk::sys_req_key},
};

struct named_key {
    const char* code;
    kw::key key;
};
const named_key named_keys[] = {
    {"F1", kw::f1},         {"F2", kw::f2},           {"F3", kw::f3},
    {"F4", kw::f4},         {"F5", kw::f5},           {"F6", kw::f6},
    {"F7", kw::f7},         {"F8", kw::f8},           {"F9", kw::f9},
    {"F10", kw::f10},       {"F11", kw::f11},         {"F12", kw::f12},
    {"ArrowUp", kw::up},    {"ArrowDown", kw::down},  {"ArrowLeft", kw::left},
    {"ArrowRight", kw::right}, {"Home", kw::home},    {"End", kw::end},
    {"PageUp", kw::page_up}, {"PageDown", kw::page_down}, {"Insert", kw::insert},
    {"Delete", kw::del},    {"Tab", kw::tab},         {"NumpadEnter", kw::pad_enter},
    {"NumpadMultiply", kw::pad_star}, {"NumpadAdd", kw::pad_plus},
    {"NumpadSubtract", kw::pad_minus}, {"NumpadDivide", kw::pad_slash},
};

// The keypad keys that Num Lock (or Shift against it) turns from moving keys into digits.
struct pad_key {
    const char* code;
    kw::key digit, moving;
};
const pad_key pad_keys[] = {
    {"Numpad0", kw::pad_0, kw::pad_insert},  {"Numpad1", kw::pad_1, kw::pad_end},
    {"Numpad2", kw::pad_2, kw::pad_down},    {"Numpad3", kw::pad_3, kw::pad_page_down},
    {"Numpad4", kw::pad_4, kw::pad_left},    {"Numpad5", kw::pad_5, kw::pad_begin},
    {"Numpad6", kw::pad_6, kw::pad_right},   {"Numpad7", kw::pad_7, kw::pad_home},
    {"Numpad8", kw::pad_8, kw::pad_up},      {"Numpad9", kw::pad_9, kw::pad_page_up},
    {"NumpadDecimal", kw::pad_dot, kw::pad_delete},
};

// The main block: each key by the character it types unshifted on the US keyboard.
struct main_key {
    const char* code;
    char us;
};
const main_key main_keys[] = {
    {"Backquote", '`'}, {"Minus", '-'},        {"Equal", '='},      {"BracketLeft", '['},
    {"BracketRight", ']'}, {"Backslash", '\\'}, {"Semicolon", ';'}, {"Quote", '\''},
    {"Comma", ','},     {"Period", '.'},       {"Slash", '/'},      {"Space", ' '},
    {"Enter", '\r'},    {"Backspace", '\b'},   {"Escape", '\x1b'},  {"IntlBackslash", '\\'},
};

template <typename T, std::size_t n>
const T* find(const T (&table)[n], const char* code) {
    for (const T& entry : table) {
        if (std::strcmp(entry.code, code) == 0) return &entry;
    }
    return nullptr;
}

// The US character of a main-block key; 0 for a key outside it.
char us_character(const char* code) {
    if (std::strncmp(code, "Key", 3) == 0 && code[3] >= 'A' && code[3] <= 'Z' && !code[4]) {
        return static_cast<char>(code[3] - 'A' + 'a');
    }
    if (std::strncmp(code, "Digit", 5) == 0 && code[5] >= '0' && code[5] <= '9' && !code[6]) {
        return code[5];
    }
    const main_key* k = find(main_keys, code);
    return k ? k->us : 0;
}

unsigned modifiers_of(const state& s) {
    unsigned m = 0;
    if (s.held & sk::shift) m |= kw::shift;
    if (s.held & sk::ctrl) m |= kw::ctrl;
    if (s.held & sk::alt) m |= kw::alt;
    return m;
}

std::uint16_t word_of_main_key(char us, unsigned modifiers, std::uint32_t character,
                               unsigned locks) {
    const unsigned char ascii = static_cast<unsigned char>(us);
    // AltGr types the layout's third character on the key: no Alt or Ctrl form then.
    if (!(locks & alt_graph) || character == 0) {
        if (modifiers & kw::alt) return kw::alt_of_byte(ascii);
        if (modifiers & kw::ctrl) return kw::ctrl_of_byte(ascii);
    }
    if (ascii < 0x20) return kw::of_byte(ascii);
    if (character == 0) return 0;
    const int byte = cp437_utf8::byte_of(character);
    if (byte <= 0) return 0;
    return static_cast<std::uint16_t>(kw::scan_code(ascii) << 8 | byte);
}

constexpr std::uint16_t word_none = 0;

// A character that names no key (a soft keyboard's): ASCII as the US key that types it, the
// rest as a character of code page 437 alone; none when the code page has no such character.
std::uint16_t typed_character(std::uint32_t character) {
    if (character > 0 && character < 0x80) return kw::of_byte(static_cast<unsigned char>(character));
    const int byte = cp437_utf8::byte_of(character);
    return byte > 0 ? kw::of_character(static_cast<std::uint8_t>(byte)) : word_none;
}

}  // namespace

result key_event(state* s, const char* code, bool down, std::uint32_t character,
                 unsigned locks) {
    s->locks = locks;
    if (const held_key* k = find(held_keys, code)) {
        if (down) {
            s->held |= k->key;
            return {true, 0};
        }
        s->held &= ~k->key;
        std::uint16_t word = 0;
        if ((k->key & sk::alt) && !(s->held & sk::alt)) {
            // The last Alt let go ends a character code typed on the keypad; 0 gives none.
            if (s->alt_code > 0) word = kw::of_character(static_cast<std::uint8_t>(s->alt_code));
            s->alt_code = -1;
        }
        return {true, word};
    }
    const unsigned modifiers = modifiers_of(*s);
    if (code[0] == '\0') return {character != 0, down ? typed_character(character) : word_none};
    std::uint16_t word = 0;
    bool known = true;
    const pad_key* pad = find(pad_keys, code);
    if (pad && pad->digit != kw::pad_dot && modifiers == kw::alt) {
        if (down) {
            const int digit = pad->digit - kw::pad_0;
            s->alt_code = ((s->alt_code < 0 ? 0 : s->alt_code) * 10 + digit) % 256;
        }
        return {true, 0};
    }
    if (const named_key* k = find(named_keys, code)) {
        word = kw::of_key(k->key, modifiers);
    } else if (const pad_key* k = pad) {
        const bool digits = ((locks & num_lock) != 0) != ((modifiers & kw::shift) != 0);
        word = kw::of_key(digits ? k->digit : k->moving, modifiers);
    } else if (char us = us_character(code)) {
        word = word_of_main_key(us, modifiers, character, locks);
    } else {
        known = false;
    }
    return {known, down ? word : static_cast<std::uint16_t>(0)};
}

void forget_keys_held(state* s) {
    s->held = 0;
    s->alt_code = -1;
}

std::uint16_t shift_flags(const state& s) {
    sk::keyboard k;
    k.held = s.held;
    if (s.locks & scroll_lock) k.locks |= sk::scroll_lock;
    if (s.locks & num_lock) k.locks |= sk::num_lock;
    if (s.locks & caps_lock) k.locks |= sk::caps_lock;
    return sk::bios_flags(k);
}

}  // namespace web_keys
