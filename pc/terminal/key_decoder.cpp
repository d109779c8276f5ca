// The key decoder: one byte at a time, the pending bytes are the whole state, so any split of
// the same bytes into feeds yields the same keystroke words.
#include "pc/terminal/key_decoder.h"

#include "pc/terminal/cp437.h"

namespace {

constexpr unsigned char esc = 0x1B;
constexpr std::size_t pending_size = sizeof(key_decoder::pending);

// The modifier bits as xterm sends them in its parameter m, less one.
constexpr unsigned mod_shift = 1;
constexpr unsigned mod_alt = 2;
constexpr unsigned mod_ctrl = 4;

constexpr std::uint16_t word_esc = 0x011B;
constexpr std::uint16_t word_alt_esc = 0x0100;

// The scan code of the US-keyboard key that types each ASCII byte; for control bytes the key
// held with Ctrl (NUL is Ctrl-2, DEL is Backspace).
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

// The word of a byte that is a key by itself.
std::uint16_t byte_word(unsigned char byte) {
    switch (byte) {
    case 0x00:
        return 0x0300;
    case 0x08:
    case 0x7F:
        return 0x0E08;
    case 0x09:
        return 0x0F09;
    case 0x0A:
    case 0x0D:
        return 0x1C0D;
    case esc:
        return word_esc;
    default:
        return static_cast<std::uint16_t>(ascii_scan[byte] << 8 | byte);
    }
}

// The Alt word of the key with this scan code: the BIOS gives Alt forms with character 00h, the
// digit row at its own scan codes 78h-83h, and keeps the space.
std::uint16_t alt_word(std::uint8_t scan) {
    switch (scan) {
    case 0x01:
        return word_alt_esc;
    case 0x0E:
        return 0x0E00;
    case 0x0F:
        return 0xA500;
    case 0x1C:
        return 0x1C00;
    case 0x39:
        return 0x3920;
    default:
        if (scan >= 0x02 && scan <= 0x0D) return static_cast<std::uint16_t>((scan + 0x76) << 8);
        return static_cast<std::uint16_t>(scan << 8);
    }
}

std::uint16_t alt_byte_word(unsigned char byte) { return alt_word(ascii_scan[byte & 0x7F]); }

// The keys that terminals send as sequences, with the word of each modifier.
// clang-format off
enum key_id {
    key_f1, key_f2, key_f3, key_f4, key_f5, key_f6, key_f7, key_f8, key_f9, key_f10, key_f11,
    key_f12, key_up, key_down, key_left, key_right, key_home, key_end, key_page_up, key_page_down,
    key_insert, key_delete, key_tab, key_pad_enter, key_pad_star, key_pad_plus, key_pad_minus,
    key_pad_slash, key_pad_dot, key_pad_0, key_pad_1, key_pad_2, key_pad_3, key_pad_4, key_pad_5,
    key_pad_6, key_pad_7, key_pad_8, key_pad_9,
    key_none
};
// clang-format on

struct key_words {
    std::uint16_t plain, shift, ctrl, alt;
};

const key_words keys[key_none] = {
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
};

// The BIOS has one word per key and modifier: of several held, Alt counts, then Ctrl, then Shift.
std::uint16_t key_word(key_id key, unsigned mods) {
    const key_words& k = keys[key];
    if (mods & mod_alt) return k.alt;
    if (mods & mod_ctrl) return k.ctrl;
    if (mods & mod_shift) return k.shift;
    return k.plain;
}

// xterm's modifier parameter; absent or 1 is no modifier.
unsigned modifier_bits(unsigned m) {
    return m < 2 ? 0 : (m - 1) & (mod_shift | mod_alt | mod_ctrl);
}

// The keys of CSI n ~ as xterm, rxvt, the Linux console and kitty number them (1/7 Home, 4/8
// End, 11-15 F1-F5 of rxvt and kitty). rxvt sends Shift-Fn as F(n+10): Shift-F1/F2 are the
// numbers of F11/F12 and read as those, Shift-F3..F10 are 25-34.
const key_id tilde_keys[] = {
    key_none, key_home, key_insert, key_delete, key_end, key_page_up, key_page_down,  // 0-6
    key_home, key_end,  key_none,   key_none,   key_f1,  key_f2,      key_f3,         // 7-13
    key_f4,   key_f5,   key_none,   key_f6,     key_f7,  key_f8,      key_f9,         // 14-20
    key_f10,  key_none, key_f11,    key_f12,    key_f3,  key_f4,      key_none,       // 21-27
    key_f5,   key_f6,   key_none,   key_f7,     key_f8,  key_f9,      key_f10,        // 28-34
};
constexpr unsigned first_shifted_number = 25;

key_id tilde_key(unsigned n, unsigned* implied) {
    *implied = n >= first_shifted_number ? mod_shift : 0;
    return n < sizeof tilde_keys / sizeof tilde_keys[0] ? tilde_keys[n] : key_none;
}

// The keys named by a sequence's final byte.
struct final_key {
    unsigned char final;
    key_id key;
};

// CSI and SS3 alike: xterm's cursor keys, Home and End, and F1-F4.
const final_key letter_keys[] = {
    {'A', key_up},  {'B', key_down}, {'C', key_right}, {'D', key_left}, {'H', key_home},
    {'F', key_end}, {'P', key_f1},   {'Q', key_f2},    {'R', key_f3},   {'S', key_f4},
};
// rxvt's arrows: CSI a-d with Shift, SS3 a-d with Ctrl.
const final_key rxvt_arrows[] = {{'a', key_up}, {'b', key_down}, {'c', key_right}, {'d', key_left}};
// The keypad in application mode, SS3 only.
const final_key keypad_keys[] = {
    {'M', key_pad_enter}, {'j', key_pad_star},  {'k', key_pad_plus}, {'m', key_pad_minus},
    {'n', key_pad_dot},   {'o', key_pad_slash}, {'p', key_pad_0},    {'q', key_pad_1},
    {'r', key_pad_2},     {'s', key_pad_3},     {'t', key_pad_4},    {'u', key_pad_5},
    {'v', key_pad_6},     {'w', key_pad_7},     {'x', key_pad_8},    {'y', key_pad_9},
};

template <std::size_t n>
key_id find_key(const final_key (&table)[n], unsigned char final) {
    for (const final_key& k : table) {
        if (k.final == final) return k.key;
    }
    return key_none;
}

key_id letter_key(unsigned char final) { return find_key(letter_keys, final); }
key_id rxvt_arrow(unsigned char final) { return find_key(rxvt_arrows, final); }
key_id keypad_key(unsigned char final) { return find_key(keypad_keys, final); }

// The numeric parameters of a sequence: digits and semicolons only, at most four; false for
// anything else (private markers, sub-parameters, intermediates), which no key uses.
struct parameters {
    unsigned value[4];
    int count;  // 0 when there are none at all
};

bool parse_parameters(const unsigned char* body, std::size_t length, parameters* p) {
    p->count = 0;
    for (unsigned& v : p->value) v = 0;
    if (length == 0) return true;
    p->count = 1;
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned char c = body[i];
        if (c == ';') {
            if (p->count == 4) return false;
            ++p->count;
        } else if (c >= '0' && c <= '9') {
            unsigned& v = p->value[p->count - 1];
            if (v < 10000) v = v * 10 + (c - '0');  // large enough to be no key, never wraps
        } else {
            return false;
        }
    }
    return true;
}

constexpr int no_key = -1;

int word_or_none(key_id key, unsigned mods) {
    return key == key_none ? no_key : key_word(key, mods);
}

// A whole CSI sequence: the bytes between the introducer and the final byte, then the final.
int csi_word(const unsigned char* body, std::size_t length, unsigned char final, unsigned alt) {
    parameters p;
    if (!parse_parameters(body, length, &p)) return no_key;
    const unsigned first = p.value[0];
    unsigned implied = 0;
    switch (final) {
    case '~': {
        if (p.count < 1 || p.count > 2) return no_key;
        const key_id key = tilde_key(first, &implied);
        return word_or_none(key, implied | alt | modifier_bits(p.count == 2 ? p.value[1] : 1));
    }
    case '$':
    case '^':
    case '@': {  // rxvt: Shift, Ctrl, Ctrl-Shift
        if (p.count != 1) return no_key;
        const unsigned mods = final == '$'   ? mod_shift
                              : final == '^' ? mod_ctrl
                                             : mod_ctrl | mod_shift;
        const key_id key = tilde_key(first, &implied);
        return word_or_none(key, implied | alt | mods);
    }
    case 'Z':
        if (p.count > 2 || (p.count >= 1 && first > 1)) return no_key;
        return key_word(key_tab, mod_shift | alt | modifier_bits(p.value[1]));
    case 'R':
        // Without a modifier this is the terminal's cursor position report, not F3.
        if (p.count != 2 || first != 1 || p.value[1] < 2 || p.value[1] > 16) return no_key;
        return key_word(key_f3, alt | modifier_bits(p.value[1]));
    case 'a':
    case 'b':
    case 'c':
    case 'd':
        if (p.count != 0) return no_key;
        return key_word(rxvt_arrow(final), mod_shift | alt);
    default:
        if (p.count > 2 || (p.count >= 1 && first > 1)) return no_key;
        return word_or_none(letter_key(final), alt | modifier_bits(p.value[1]));
    }
}

// A whole SS3 sequence. Older xterms put the modifier in SS3 itself (SS3 2 P); others use 1;m.
int ss3_word(const unsigned char* body, std::size_t length, unsigned char final, unsigned alt) {
    parameters p;
    if (!parse_parameters(body, length, &p) || p.count > 2) return no_key;
    if (p.count == 0) {
        if (rxvt_arrow(final) != key_none) return key_word(rxvt_arrow(final), mod_ctrl | alt);
        if (keypad_key(final) != key_none) return key_word(keypad_key(final), alt);
    }
    if (p.count == 2 && p.value[0] > 1) return no_key;
    const unsigned m = p.count == 0 ? 1 : p.value[p.count - 1];
    return word_or_none(letter_key(final), alt | modifier_bits(m));
}

// The Linux console's F1-F5: CSI [ A .. CSI [ E.
int linux_function_word(unsigned char final, unsigned alt) {
    if (final < 'A' || final > 'E') return no_key;
    return key_word(static_cast<key_id>(key_f1 + final - 'A'), alt);
}

bool is_parameter_or_intermediate(unsigned char c) { return c >= 0x20 && c <= 0x3F; }
bool is_final(unsigned char c) { return c >= 0x40 && c <= 0x7E; }

bool all_digits(const unsigned char* body, std::size_t length) {
    if (length == 0) return false;
    for (std::size_t i = 0; i < length; ++i) {
        if (body[i] < '0' || body[i] > '9') return false;
    }
    return true;
}

// The length of a UTF-8 sequence from its first byte, 0 for a byte that cannot start one.
int utf8_length(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// Whether byte may follow the bytes so far; the second byte's range rules out overlong forms,
// surrogates and code points above U+10FFFF.
bool utf8_continues(const unsigned char* so_far, std::size_t length, unsigned char byte) {
    if (byte < 0x80 || byte > 0xBF) return false;
    if (length != 1) return true;
    switch (so_far[0]) {
    case 0xE0:
        return byte >= 0xA0;
    case 0xED:
        return byte <= 0x9F;
    case 0xF0:
        return byte >= 0x90;
    case 0xF4:
        return byte <= 0x8F;
    default:
        return true;
    }
}

std::uint32_t utf8_decode(const unsigned char* bytes, std::size_t length) {
    std::uint32_t c = bytes[0] & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) c = c << 6 | (bytes[i] & 0x3F);
    return c;
}

// Where decoded words go: never more than capacity, whatever comes.
struct output {
    std::uint16_t* words;
    std::size_t capacity;
    std::size_t count;
};

void emit(output* out, int word) {
    if (word == no_key) return;
    if (out->count < out->capacity) out->words[out->count] = static_cast<std::uint16_t>(word);
    ++out->count;
}

void clear(key_decoder* d) {
    d->length = 0;
    d->swallowing = false;
}

void append(key_decoder* d, unsigned char byte) {
    if (d->length < pending_size) {
        d->pending[d->length++] = byte;
    } else {
        d->swallowing = true;  // over-long: dropped whole, up to its final byte
    }
}

// The Alt word of an ESC and introducer that turned out to be no sequence: ESC [ is Alt-[.
int alt_introducer_word(unsigned char introducer) { return alt_byte_word(introducer); }

// What the pending bytes are.
enum class shape { empty, utf8, escape, escape_escape, csi, ss3, osc };

struct view {
    shape kind;
    unsigned alt;               // the sequence came after an extra ESC: Alt held
    const unsigned char* body;  // after the introducer
    std::size_t body_length;
};

view look(const key_decoder* d) {
    view v{shape::empty, 0, nullptr, 0};
    const std::size_t n = d->length;
    if (n == 0) return v;
    if (d->pending[0] != esc) {
        v.kind = shape::utf8;
        return v;
    }
    if (n == 1) {
        v.kind = shape::escape;
        return v;
    }
    const std::size_t prefix = d->pending[1] == esc ? 1 : 0;
    if (n == 1 + prefix) {
        v.kind = shape::escape_escape;
        return v;
    }
    v.alt = prefix ? mod_alt : 0;
    const unsigned char introducer = d->pending[1 + prefix];
    v.kind = introducer == '[' ? shape::csi : introducer == 'O' ? shape::ss3 : shape::osc;
    v.body = d->pending + 2 + prefix;
    v.body_length = n - 2 - prefix;
    return v;
}

// One byte. Where the pending bytes cannot go on with it, they are settled and the byte is taken
// afresh, which is why this is a loop.
void step(key_decoder* d, unsigned char byte, output* out) {
    for (;;) {
        if (d->swallowing) {  // only a CSI or SS3 grows long enough
            if (is_parameter_or_intermediate(byte)) return;
            const bool ends_it = is_final(byte);
            clear(d);
            if (ends_it) return;
            continue;
        }
        const view v = look(d);
        switch (v.kind) {
        case shape::empty:
            if (byte == esc || utf8_length(byte) != 0) {
                append(d, byte);
            } else if (byte < 0x80) {
                emit(out, byte_word(byte));
            }
            return;  // a stray continuation or an invalid byte is dropped
        case shape::utf8: {
            if (!utf8_continues(d->pending, d->length, byte)) {
                clear(d);
                continue;
            }
            append(d, byte);
            if (d->length == static_cast<std::size_t>(utf8_length(d->pending[0]))) {
                const int c = unicode_to_cp437(utf8_decode(d->pending, d->length));
                if (c > 0) emit(out, c);
                clear(d);
            }
            return;
        }
        case shape::escape:
            if (byte == esc || byte == '[' || byte == 'O' || byte == ']') {
                append(d, byte);
            } else if (byte < 0x80) {
                emit(out, alt_byte_word(byte));
                clear(d);
            } else {
                emit(out, word_esc);
                clear(d);
                continue;
            }
            return;
        case shape::escape_escape:
            if (byte == '[' || byte == 'O') {
                append(d, byte);
                return;
            }
            // The first ESC was the Esc key; the second starts afresh.
            emit(out, word_esc);
            d->length = 1;
            continue;
        case shape::csi:
            if (v.body_length == 0 && (byte == '[' || byte == 'M')) {
                append(d, byte);
                return;
            }
            if (v.body_length >= 1 && v.body[0] == '[') {
                if (is_final(byte)) {
                    emit(out, linux_function_word(byte, v.alt));
                    clear(d);
                    return;
                }
                clear(d);
                continue;
            }
            if (v.body_length >= 1 && v.body[0] == 'M') {
                // A mouse report: three bytes of button and position, whatever their values.
                append(d, byte);
                if (v.body_length + 1 == 4) clear(d);
                return;
            }
            if (byte == '$' && all_digits(v.body, v.body_length)) {
                emit(out, csi_word(v.body, v.body_length, byte, v.alt));
                clear(d);
                return;
            }
            if (is_parameter_or_intermediate(byte)) {
                append(d, byte);
                return;
            }
            if (is_final(byte)) {
                emit(out, csi_word(v.body, v.body_length, byte, v.alt));
                clear(d);
                return;
            }
            if (v.body_length == 0) emit(out, alt_introducer_word('['));
            clear(d);
            continue;
        case shape::ss3:
            if (byte >= 0x30 && byte <= 0x3F) {
                append(d, byte);
                return;
            }
            if (is_final(byte)) {
                emit(out, ss3_word(v.body, v.body_length, byte, v.alt));
                clear(d);
                return;
            }
            if (v.body_length == 0) emit(out, alt_introducer_word('O'));
            clear(d);
            continue;
        case shape::osc:
            // Only its start and a closing ESC are kept: the text itself is dropped as it comes.
            if (v.body_length == 0) {
                if (byte >= '0' && byte <= '9') {
                    append(d, byte);
                    return;
                }
                emit(out, alt_introducer_word(']'));
                clear(d);
                continue;
            }
            if (v.body_length == 2) {  // ESC \ ends it; an ESC before anything else is a key
                if (byte == '\\') {
                    clear(d);
                    return;
                }
                d->length = 1;
                continue;
            }
            if (byte == 0x07 || byte == 0x18 || byte == 0x1A) {
                clear(d);
            } else if (byte == esc) {
                append(d, byte);
            }
            return;
        }
    }
}

}  // namespace

void key_decoder_reset(key_decoder* decoder) {
    if (decoder != nullptr) clear(decoder);
}

std::size_t key_decoder_feed(key_decoder* decoder, const unsigned char* bytes, std::size_t count,
                             std::uint16_t* out, std::size_t capacity) {
    if (decoder == nullptr) return 0;
    if (decoder->length > pending_size) clear(decoder);  // one never reset: start clean
    output o{out, out == nullptr ? 0 : capacity, 0};
    if (bytes == nullptr) count = 0;
    for (std::size_t i = 0; i < count; ++i) step(decoder, bytes[i], &o);
    return o.count < o.capacity ? o.count : o.capacity;
}

bool key_decoder_waiting(const key_decoder* decoder) {
    return decoder != nullptr && (decoder->length > 0 || decoder->swallowing);
}

std::size_t key_decoder_timeout(key_decoder* decoder, std::uint16_t* out, std::size_t capacity) {
    if (decoder == nullptr) return 0;
    if (decoder->length > pending_size) clear(decoder);
    output o{out, out == nullptr ? 0 : capacity, 0};
    const view v = look(decoder);
    if (!decoder->swallowing) {
        switch (v.kind) {
        case shape::escape:
            emit(&o, word_esc);
            break;
        case shape::escape_escape:
            emit(&o, word_alt_esc);
            break;
        case shape::csi:
        case shape::ss3:
        case shape::osc:
            if (v.body_length == 0) {
                const unsigned char introducer = v.kind == shape::csi   ? '['
                                                 : v.kind == shape::ss3 ? 'O'
                                                                        : ']';
                emit(&o, alt_introducer_word(introducer));
            }
            break;
        default:
            break;  // a cut-off sequence or character is dropped
        }
    }
    clear(decoder);
    return o.count < o.capacity ? o.count : o.capacity;
}
