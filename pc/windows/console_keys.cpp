// The console's key records to the PC's keys. A key of the main block counts by its scan code,
// which is the PC keyboard's own, and so by the character it types on the US keyboard, whose
// words the BIOS tables give; the character typed comes from the layout, as a keyboard driver
// gives it on the PC. The console tells Ctrl and Alt of each side in every record, and Shift of
// either: which Shift is held comes from the Shift keys' own records.
#include "pc/windows/console_keys.h"

#include "pc/virtual/cp437_utf8.h"
#include "pc/virtual/keystroke_words.h"

namespace console_keys {

namespace {

namespace kw = keystroke_words;
namespace sk = shift_keys;

// The virtual keys that matter here, as winuser.h has them.
constexpr std::uint16_t vk_tab = 0x09, vk_clear = 0x0C, vk_return = 0x0D, vk_shift = 0x10,
                        vk_control = 0x11, vk_menu = 0x12, vk_capital = 0x14,
                        vk_insert = 0x2D, vk_delete = 0x2E, vk_numpad0 = 0x60,
                        vk_multiply = 0x6A, vk_add = 0x6B, vk_subtract = 0x6D, vk_decimal = 0x6E,
                        vk_divide = 0x6F, vk_f1 = 0x70, vk_f12 = 0x7B, vk_numlock = 0x90,
                        vk_scroll = 0x91;
constexpr std::uint16_t right_shift_scan = 0x36;

// The main block by scan code: what the key types unshifted on the US keyboard, 0 where the key
// types nothing of its own (Tab, the modifiers, the keypad's star).
// clang-format off
const char us_of_scan[0x3A] = {
    0, 0x1B, '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', '-', '=', '\b', 0,
    'q', 'w', 'e', 'r', 't', 'y', 'u', 'i', 'o', 'p', '[', ']', '\r', 0,
    'a', 's', 'd', 'f', 'g', 'h', 'j', 'k', 'l', ';', '\'', '`', 0, '\\',
    'z', 'x', 'c', 'v', 'b', 'n', 'm', ',', '.', '/', 0, 0, 0, ' ',
};
// clang-format on
constexpr std::uint16_t intl_backslash_scan = 0x56;  // the key beside the left Shift

char us_character(std::uint16_t scan) {
    if (scan < sizeof us_of_scan) return us_of_scan[scan];
    return scan == intl_backslash_scan ? '\\' : 0;
}

// The cursor block's keys from Page Up (21h) to Down (28h), then Insert and Delete; each of the
// separate block (the record's enhanced key) and of the keypad with Num Lock off.
struct moving_key {
    std::uint16_t virtual_key;
    kw::key block, pad;
};
const moving_key moving_keys[] = {
    {0x21, kw::page_up, kw::pad_page_up}, {0x22, kw::page_down, kw::pad_page_down},
    {0x23, kw::end, kw::pad_end},         {0x24, kw::home, kw::pad_home},
    {0x25, kw::left, kw::pad_left},       {0x26, kw::up, kw::pad_up},
    {0x27, kw::right, kw::pad_right},     {0x28, kw::down, kw::pad_down},
    {vk_insert, kw::insert, kw::pad_insert}, {vk_delete, kw::del, kw::pad_delete},
};

unsigned modifiers_of(std::uint32_t state) {
    unsigned m = 0;
    if (state & shift_pressed) m |= kw::shift;
    if (state & (left_ctrl_pressed | right_ctrl_pressed)) m |= kw::ctrl;
    if (state & (left_alt_pressed | right_alt_pressed)) m |= kw::alt;
    return m;
}

void keep_keys_held(state* s, const record& r) {
    unsigned& held = s->keyboard.held;
    const std::uint32_t cs = r.control_state;
    auto set = [&](unsigned key, bool on) { held = on ? held | key : held & ~key; };
    if (r.virtual_key == vk_shift) {
        set(r.scan_code == right_shift_scan ? sk::right_shift : sk::left_shift, r.down);
    }
    if (r.virtual_key == vk_capital) set(sk::caps_lock_key, r.down);
    if (r.virtual_key == vk_numlock) set(sk::num_lock_key, r.down);
    if (r.virtual_key == vk_scroll) set(sk::scroll_lock_key, r.down);
    // A Shift whose release went elsewhere is let go; a Shift held before the console had the
    // focus counts as the left one.
    if (!(cs & shift_pressed)) set(sk::shift, false);
    if ((cs & shift_pressed) && !(held & sk::shift)) set(sk::left_shift, true);
    set(sk::left_ctrl, cs & left_ctrl_pressed);
    set(sk::right_ctrl, cs & right_ctrl_pressed);
    set(sk::left_alt, cs & left_alt_pressed);
    set(sk::right_alt, cs & right_alt_pressed);
    unsigned locks = 0;
    if (cs & scroll_lock_on) locks |= sk::scroll_lock;
    if (cs & num_lock_on) locks |= sk::num_lock;
    if (cs & caps_lock_on) locks |= sk::caps_lock;
    s->keyboard.locks = locks;
}

// A character with no key of the PC's behind it (pasted, from an input method, a code typed
// with Alt on the keypad): ASCII as the US key that types it, the rest as a character of code
// page 437 alone; none when the code page has no such character.
std::uint16_t typed_character(std::uint16_t character) {
    if (character > 0 && character < 0x80) return kw::of_byte(static_cast<unsigned char>(character));
    const int byte = cp437_utf8::byte_of(character);
    return byte > 0 ? kw::of_character(static_cast<std::uint8_t>(byte)) : 0;
}

// Windows tells AltGr as the left Ctrl with the right Alt: a key that types a character then
// types it, with no Ctrl or Alt form.
bool typed_with_alt_graph(const record& r) {
    const std::uint32_t both = right_alt_pressed | left_ctrl_pressed;
    return (r.control_state & both) == both && r.character >= 0x20;
}

std::uint16_t word_of_main_key(char us, unsigned modifiers, const record& r) {
    const unsigned char ascii = static_cast<unsigned char>(us);
    if (!typed_with_alt_graph(r)) {
        if (modifiers & kw::alt) return kw::alt_of_byte(ascii);
        if (modifiers & kw::ctrl) return kw::ctrl_of_byte(ascii);
    }
    if (ascii < 0x20) return kw::of_byte(ascii);
    // A dead key types nothing until the key after it.
    if (r.character == 0) return 0;
    const int byte = cp437_utf8::byte_of(r.character);
    if (byte <= 0) return 0;
    return static_cast<std::uint16_t>(kw::scan_code(ascii) << 8 | byte);
}

// The word of a key pressed, 0 for none.
std::uint16_t word_of_press(const record& r) {
    const std::uint16_t vk = r.virtual_key;
    const bool block = (r.control_state & enhanced_key) != 0;
    const unsigned modifiers = modifiers_of(r.control_state);
    if (vk == vk_shift || vk == vk_control || vk == vk_menu || vk == vk_capital ||
        vk == vk_numlock || vk == vk_scroll) {
        return 0;
    }
    if (vk >= vk_f1 && vk <= vk_f12) return kw::of_key(static_cast<kw::key>(kw::f1 + vk - vk_f1), modifiers);
    if (vk == vk_tab) return kw::of_key(kw::tab, modifiers);
    if (vk == vk_return && block) return kw::of_key(kw::pad_enter, modifiers);
    if (vk == vk_divide) return kw::of_key(kw::pad_slash, modifiers);
    if (vk == vk_multiply) return kw::of_key(kw::pad_star, modifiers);
    if (vk == vk_add) return kw::of_key(kw::pad_plus, modifiers);
    if (vk == vk_subtract) return kw::of_key(kw::pad_minus, modifiers);
    // The keypad's digits and moving keys: with Alt they type a character code, which the
    // console hands over when Alt is let go.
    const bool pad_alt = modifiers == kw::alt && !block;
    if (vk >= vk_numpad0 && vk <= vk_numpad0 + 9) {
        return pad_alt ? 0 : kw::of_key(static_cast<kw::key>(kw::pad_0 + vk - vk_numpad0), modifiers);
    }
    if (vk == vk_decimal) return kw::of_key(kw::pad_dot, modifiers);
    if (vk == vk_clear) return pad_alt ? 0 : kw::of_key(kw::pad_begin, modifiers);
    for (const moving_key& k : moving_keys) {
        if (k.virtual_key != vk) continue;
        if (block) return kw::of_key(k.block, modifiers);
        return pad_alt ? 0 : kw::of_key(k.pad, modifiers);
    }
    if (char us = us_character(r.scan_code)) return word_of_main_key(us, modifiers, r);
    return typed_character(r.character);
}

}  // namespace

std::size_t words_of(state* s, const record& r, std::uint16_t* words) {
    keep_keys_held(s, r);
    std::uint16_t word = 0;
    if (r.down) {
        word = word_of_press(r);
    } else if (r.virtual_key == vk_menu && r.character != 0) {
        // The character code typed on the keypad with Alt held.
        const int byte = cp437_utf8::byte_of(r.character);
        if (byte > 0) word = kw::of_character(static_cast<std::uint8_t>(byte));
    }
    if (word == 0) return 0;
    std::size_t n = r.repeat < 1 ? 1 : r.repeat;
    if (n > most_words) n = most_words;
    for (std::size_t i = 0; i < n; ++i) words[i] = word;
    return n;
}

void forget_keys_held(state* s) { s->keyboard.held = 0; }

std::uint16_t shift_flags(const state& s) { return sk::bios_flags(s.keyboard); }

}  // namespace console_keys
