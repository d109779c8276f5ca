// The compiled entry's layout, and which of its string capabilities are the keys the decoder
// reads: their numbers are the capabilities' places in the standard order, fixed since System V.
#include "pc/terminal/keys/terminfo_entry.h"

#include <cstdint>

namespace terminfo_entry {

namespace {

namespace kw = keystroke_words;
using declared_keys::rank;

constexpr int legacy_magic = 0432;     // 16-bit numbers
constexpr int extended_magic = 01036;  // 32-bit numbers

struct key_capability {
    int index;  // in the string capabilities
    kw::key key;
    unsigned modifiers;
    rank r;
};

// The function keys, the cursor block and Enter mean what the entry says they mean: a
// terminal whose F5 sends what xterm sends for F2 (SCO's ESC [ Q) is read as that terminal. The
// Shift forms (kf13-kf24) are Shift-F1 to Shift-F12 only on a keyboard of twelve function keys
// (rxvt's kf13 is its Shift-F3), and the keypad's corners (ka1 ... kc3) name places rather than
// keys (a VT100's upper left is its 1): both only where the built-in tables know nothing.
// Where an entry gives two keys the same string the first here keeps it: the cursor block,
// which every terminal has, before the function keys.
const key_capability key_capabilities[] = {
    {87, kw::up, 0, rank::first},
    {61, kw::down, 0, rank::first},
    {79, kw::left, 0, rank::first},
    {83, kw::right, 0, rank::first},
    {76, kw::home, 0, rank::first},
    {164, kw::end, 0, rank::first},
    {82, kw::page_up, 0, rank::first},
    {81, kw::page_down, 0, rank::first},
    {77, kw::insert, 0, rank::first},
    {59, kw::del, 0, rank::first},
    {165, kw::pad_enter, 0, rank::first},
    {66, kw::f1, 0, rank::first},
    {68, kw::f2, 0, rank::first},
    {69, kw::f3, 0, rank::first},
    {70, kw::f4, 0, rank::first},
    {71, kw::f5, 0, rank::first},
    {72, kw::f6, 0, rank::first},
    {73, kw::f7, 0, rank::first},
    {74, kw::f8, 0, rank::first},
    {75, kw::f9, 0, rank::first},
    {67, kw::f10, 0, rank::first},
    {216, kw::f11, 0, rank::first},
    {217, kw::f12, 0, rank::first},
    {139, kw::pad_home, 0, rank::fallback},
    {140, kw::pad_page_up, 0, rank::fallback},
    {141, kw::pad_begin, 0, rank::fallback},
    {142, kw::pad_end, 0, rank::fallback},
    {143, kw::pad_page_down, 0, rank::fallback},
};
constexpr int first_shifted_function_key = 218;  // kf13; kf13-kf24 follow each other
constexpr int backspace_capability = 55;         // kbs: the key that types BS

struct layout {
    std::size_t offsets_at;  // where the string offsets begin
    std::size_t string_count;
    std::size_t table_at;  // where the string table begins
    std::size_t table_size;
};

int number_at(const unsigned char* bytes, std::size_t at) {
    const int n = bytes[at] | bytes[at + 1] << 8;
    return n >= 0x8000 ? n - 0x10000 : n;
}

// The header's sizes, checked against the bytes that follow it.
bool read_layout(const unsigned char* bytes, std::size_t size, layout* out) {
    constexpr std::size_t header_size = 12;
    if (size < header_size || size > max_size) return false;
    const int magic = number_at(bytes, 0);
    if (magic != legacy_magic && magic != extended_magic) return false;
    const std::size_t number_size = magic == extended_magic ? 4 : 2;
    int counts[5];
    for (int i = 0; i < 5; ++i) {
        counts[i] = number_at(bytes, 2 + 2 * i);
        if (counts[i] < 0) return false;
    }
    const auto names = static_cast<std::size_t>(counts[0]);
    const auto booleans = static_cast<std::size_t>(counts[1]);
    const auto numbers = static_cast<std::size_t>(counts[2]);
    out->string_count = static_cast<std::size_t>(counts[3]);
    out->table_size = static_cast<std::size_t>(counts[4]);
    // Each count is below 32768, so the sums cannot wrap.
    std::size_t at = header_size + names + booleans;
    at += at % 2;  // the numbers start on an even byte
    out->offsets_at = at + numbers * number_size;
    out->table_at = out->offsets_at + out->string_count * 2;
    return out->table_at + out->table_size <= size;
}

// String capability `index`, if the entry has it whole inside its string table.
bool string_at(const unsigned char* bytes, const layout& l, int index, const unsigned char** string,
               std::size_t* length) {
    if (static_cast<std::size_t>(index) >= l.string_count) return false;
    const int offset = number_at(bytes, l.offsets_at + 2 * static_cast<std::size_t>(index));
    // Absent (-1) and cancelled (-2) alike: no string.
    if (offset < 0 || static_cast<std::size_t>(offset) >= l.table_size) return false;
    const unsigned char* s = bytes + l.table_at + offset;
    const std::size_t room = l.table_size - static_cast<std::size_t>(offset);
    for (std::size_t n = 0; n < room; ++n) {
        if (s[n] == 0) {
            *string = s;
            *length = n;
            return true;
        }
    }
    return false;  // no end before the table's end
}

void add_key(const unsigned char* bytes, const layout& l, int index, kw::key key,
             unsigned modifiers, unsigned char character, rank r, declared_keys::table* keys) {
    const unsigned char* s;
    std::size_t length;
    if (string_at(bytes, l, index, &s, &length)) {
        declared_keys::add(keys, s, length, key, modifiers, character, r);
    }
}

}  // namespace

bool read_keys(const unsigned char* bytes, std::size_t size, declared_keys::table* keys) {
    layout l;
    if (bytes == nullptr || !read_layout(bytes, size, &l)) return false;
    for (const key_capability& k : key_capabilities) {
        add_key(bytes, l, k.index, k.key, k.modifiers, 0, k.r, keys);
    }
    for (int n = 0; n < 12; ++n) {
        add_key(bytes, l, first_shifted_function_key + n, static_cast<kw::key>(kw::f1 + n),
                kw::shift, 0, rank::fallback, keys);
    }
    add_key(bytes, l, backspace_capability, kw::key_count, 0, '\b', rank::first, keys);
    return true;
}

}  // namespace terminfo_entry
