// The kitty keyboard protocol's events: their fields taken from the parsed sequence, and each
// press or repeat turned into the keystroke word the PC's keyboard gives.
#include "pc/terminal/keys/kitty_keys.h"

#include "pc/virtual/cp437_utf8.h"
#include "pc/terminal/keys/key_sequences.h"
#include "pc/virtual/keystroke_words.h"

namespace kitty_keys {

namespace {

namespace kw = keystroke_words;
using key_sequences::no_key;
using namespace kitty_shift_flags::modifier_bits;
using kitty_shift_flags::press;
using kitty_shift_flags::release;

// The protocol's numbers for the keys that type no text: the private-use area.
constexpr unsigned first_private_use = 57344;
constexpr unsigned last_private_use = 63743;
constexpr unsigned keypad_begin_key = 57427;

// The private-use numbers of the keys the PC has. Esc, Enter, Tab and Backspace (57344-57347)
// are sent as their C0 numbers, the cursor block and F1-F12 in their legacy forms; their
// private-use numbers are taken too.
struct numbered_key {
    unsigned code;
    kw::key k;
};
// clang-format off
const numbered_key numbered_keys[] = {
    {57348, kw::insert},      {57349, kw::del},           {57350, kw::left},
    {57351, kw::right},       {57352, kw::up},            {57353, kw::down},
    {57354, kw::page_up},     {57355, kw::page_down},     {57356, kw::home},
    {57357, kw::end},
    {57364, kw::f1},          {57365, kw::f2},            {57366, kw::f3},
    {57367, kw::f4},          {57368, kw::f5},            {57369, kw::f6},
    {57370, kw::f7},          {57371, kw::f8},            {57372, kw::f9},
    {57373, kw::f10},         {57374, kw::f11},           {57375, kw::f12},
    {57399, kw::pad_0},       {57400, kw::pad_1},         {57401, kw::pad_2},
    {57402, kw::pad_3},       {57403, kw::pad_4},         {57404, kw::pad_5},
    {57405, kw::pad_6},       {57406, kw::pad_7},         {57407, kw::pad_8},
    {57408, kw::pad_9},       {57409, kw::pad_dot},       {57410, kw::pad_slash},
    {57411, kw::pad_star},    {57412, kw::pad_minus},     {57413, kw::pad_plus},
    {57414, kw::pad_enter},
    {57417, kw::pad_left},    {57418, kw::pad_right},     {57419, kw::pad_up},
    {57420, kw::pad_down},    {57421, kw::pad_page_up},   {57422, kw::pad_page_down},
    {57423, kw::pad_home},    {57424, kw::pad_end},       {57425, kw::pad_insert},
    {57426, kw::pad_delete},  {keypad_begin_key, kw::pad_begin},
};
// clang-format on

// Private-use keys that stand for a C0 key or type a character of the main block.
struct character_key {
    unsigned code;
    unsigned char byte;
};
const character_key character_keys[] = {
    {57344, 0x1B}, {57345, '\r'}, {57346, '\t'}, {57347, 0x7F},  // Esc, Enter, Tab, Backspace
    {57415, '='},  {57416, ','},                                 // the keypad's = and separator
};

// An event's fields, each of sub-fields: the key's number and its alternates (shifted, base
// layout key), the modifiers and the event type, the text's code points.
using control_sequence::parameters;
constexpr std::size_t field_count = 3;
constexpr std::size_t max_text = 8;
constexpr std::size_t most_sub_fields[field_count] = {3, 2, max_text};
static_assert(max_text <= control_sequence::max_parts, "the parser keeps every code point");

// Numbers, sub-fields and no more fields than an event has; a private marker (the answer to a
// question, not a key) or an intermediate is no event.
bool is_event(const parameters& p) {
    if (p.marker != 0 || p.intermediate_count != 0 || p.count > field_count) return false;
    for (std::size_t i = 0; i < p.count; ++i) {
        if (p.list[i].parts > most_sub_fields[i]) return false;
    }
    return true;
}

struct event {
    unsigned code = 1;  // the legacy forms' default: CSI A is CSI 1 A
    unsigned shifted = 0, base = 0;
    unsigned modifiers = 0;  // the bits
    unsigned type = press;
    unsigned text[max_text] = {};
    std::size_t text_length = 0;
};

bool read_event(const parameters& f, event* e) {
    const control_sequence::parameter& key = f.list[0];
    const control_sequence::parameter& modifiers = f.list[1];
    const control_sequence::parameter& text = f.list[2];
    if (key.given[0]) e->code = key.value[0];
    if (key.given[1]) e->shifted = key.value[1];
    if (key.given[2]) e->base = key.value[2];
    if (modifiers.given[0] && modifiers.value[0] > 0) e->modifiers = modifiers.value[0] - 1;
    // Meta is the Alt key to the PC (kitty_shift_flags::meta_bit).
    if (e->modifiers & meta_bit) e->modifiers |= alt_bit;
    if (modifiers.given[1]) e->type = modifiers.value[1];
    if (e->type < press || e->type > release) return false;
    for (std::size_t i = 0; i < text.parts; ++i) {
        if (text.given[i]) e->text[e->text_length++] = text.value[i];
    }
    return true;
}

// A character typed: an ASCII one at the scan code of its US key, as its byte gives it; any
// other as its code page 437 byte, or nothing where the code page has none.
int character(unsigned code_point) {
    if (code_point < 0x20 || code_point == 0x7F) return no_key;
    if (code_point < 0x80) return kw::of_byte(static_cast<unsigned char>(code_point));
    const int byte = cp437_utf8::byte_of(code_point);
    return byte < 0 ? no_key : kw::of_character(static_cast<std::uint8_t>(byte));
}

// The letters that have two cases, in ASCII and Latin-1 (sharp s has one only).
bool is_letter(unsigned c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           (c >= 0xC0 && c <= 0xFE && c != 0xD7 && c != 0xDF && c != 0xF7);
}

// Upper case to lower and back, for ASCII and Latin-1 letters (those of code page 437).
unsigned other_case(unsigned c) { return (c & 0x20) ? c - 0x20 : c + 0x20; }

unsigned upper(unsigned c) { return is_letter(c) && (c & 0x20) ? other_case(c) : c; }

// A key that types text, with neither Ctrl nor Alt. The text the terminal sends, when it does,
// is what the key typed on the layout in use (of several characters, a letter and its accents
// say, the first that code page 437 has); otherwise the key is a US key, with Shift and Caps
// Lock working as on the PC (Caps Lock turns the case of letters only).
int text_key(const event& e, unsigned modifiers) {
    if (e.text_length > 0) {
        for (std::size_t i = 0; i < e.text_length; ++i) {
            const int word = character(e.text[i]);
            if (word != no_key) return word;
        }
        return no_key;
    }
    unsigned c = e.code;
    if (modifiers & shift_bit) {
        if (e.shifted != 0) {
            c = e.shifted;
        } else {
            c = c < 0x80 ? kw::shifted(static_cast<unsigned char>(c)) : upper(c);
        }
    }
    if ((modifiers & caps_lock_bit) && is_letter(c)) c = other_case(c);
    return character(c);
}

// A key held with Ctrl or Alt: the BIOS names the physical key, which the base layout key is
// where the terminal sends one; a key that is no US key has no such word.
int held_key(const event& e, unsigned modifiers) {
    unsigned c = e.base != 0 ? e.base : e.code;
    if (c >= 'A' && c <= 'Z') c = other_case(c);
    if (c >= 0x80) return no_key;
    const unsigned char byte = static_cast<unsigned char>(c);
    const std::uint16_t word =
        (modifiers & alt_bit) ? kw::alt_of_byte(byte) : kw::ctrl_of_byte(byte);
    return word == 0 ? no_key : word;
}

// The Shift, Alt and Ctrl that the BIOS's words know.
unsigned bios_modifiers(unsigned modifiers) { return modifiers & (shift_bit | alt_bit | ctrl_bit); }

// The keys that are C0 controls: Esc, Enter, Tab and Backspace.
int control_key(unsigned char byte, unsigned modifiers) {
    if (byte == '\t') return kw::of_key(kw::tab, bios_modifiers(modifiers));
    if (modifiers & alt_bit) return kw::alt_of_byte(byte);
    if (modifiers & ctrl_bit) return kw::ctrl_of_byte(byte);
    return kw::of_byte(byte);
}

int key_word(const event& e, unsigned modifiers) {
    for (const numbered_key& n : numbered_keys) {
        if (n.code == e.code) return kw::of_key(n.k, bios_modifiers(modifiers));
    }
    unsigned code = e.code;
    for (const character_key& c : character_keys) {
        if (c.code == code) code = c.byte;
    }
    if (code == 0x1B || code == '\r' || code == '\t' || code == 0x7F || code == 0x08) {
        return control_key(static_cast<unsigned char>(code), modifiers);
    }
    // Modifier and lock keys, F13 and up, media keys: none the PC has.
    if (code >= first_private_use && code <= last_private_use) return no_key;
    // The key number 0 is text that no key typed (a composed character, say).
    event typed = e;
    typed.code = code;
    if (code != 0 && (modifiers & (alt_bit | ctrl_bit))) return held_key(typed, modifiers);
    return text_key(typed, modifiers);
}

// CSI code [; modifiers[:event]] [; text] u.
int key_event(kitty_shift_flags::keyboard* k, const parameters& f, bool alt) {
    event e;
    if (!f.given(0) || !read_event(f, &e)) return no_key;
    kitty_shift_flags::follow(k, e.code, e.modifiers, e.type);
    if (e.type == release) return no_key;
    return key_word(e, e.modifiers | (alt ? alt_bit : 0));
}

// A legacy form's key number and modifiers without the event type, as the legacy tables read
// them: the fields that came, the first empty where only the modifiers did.
parameters legacy_fields(const parameters& f) {
    parameters plain;
    plain.count = f.given(1) ? 2 : f.given(0) ? 1 : 0;
    for (std::size_t i = 0; i < plain.count; ++i) {
        plain.list[i].parts = 1;
        plain.list[i].value[0] = f.given(i) ? f.value(i) : 0;
        plain.list[i].given[0] = f.given(i);
    }
    return plain;
}

// The legacy forms, CSI 1 ; modifiers[:event] A and CSI number ; modifiers[:event] ~: the key
// as the legacy tables name it, the event type and the state as for any event. Another CSI
// (a late answer to a question, say) is no key and tells nothing of the keyboard.
int legacy_event(kitty_shift_flags::keyboard* k, const parameters& f, unsigned char final,
                 bool alt) {
    if (f.count > 2 || f.list[0].parts > 1) return no_key;
    event e;
    if (!read_event(f, &e)) return no_key;
    const unsigned modifiers = bios_modifiers(e.modifiers | (alt ? alt_bit : 0));
    int word;
    if ((final == 'E' && e.code == 1) || (final == '~' && e.code == keypad_begin_key)) {
        word = kw::of_key(kw::pad_begin, modifiers);
    } else if (final == 'R' && e.code == 1) {
        // F3 as CSI R, with any modifiers and locks: no position report can be meant once the
        // protocol is on, since the terminal answered the start-up questions in order.
        word = kw::of_key(kw::f3, modifiers);
    } else if (final == 'P' && e.code == 1) {
        // F1 as CSI P: st's Delete has that form outside the protocol.
        word = kw::of_key(kw::f1, modifiers);
    } else {
        word = key_sequences::csi(legacy_fields(f), final, alt);
    }
    if (word == no_key) return no_key;
    kitty_shift_flags::follow(k, e.code, e.modifiers, e.type);
    return e.type == release ? no_key : word;
}

}  // namespace

int csi(kitty_shift_flags::keyboard* k, const control_sequence::parameters& p, unsigned char final,
        bool alt) {
    if (!is_event(p)) return no_key;
    if (final == 'u') return key_event(k, p, alt);
    return legacy_event(k, p, final, alt);
}

}  // namespace kitty_keys
