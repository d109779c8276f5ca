// The key sequences' tables: the keys of CSI n ~, of the final letters, of rxvt's and the keypad's
// forms, and the parameters that carry the modifiers.
#include "pc/terminal/keys/key_sequences.h"

#include "pc/virtual/keystroke_words.h"

namespace key_sequences {

namespace {

namespace kw = keystroke_words;
using kw::key;

constexpr key none = kw::key_count;

// The keys of CSI n ~ as xterm, rxvt, the Linux console and kitty number them (1/7 Home, 4/8
// End, 11-15 F1-F5 of rxvt and kitty). rxvt sends Shift-Fn as F(n+10): Shift-F1/F2 are the
// numbers of F11/F12 and read as those, Shift-F3..F10 are 25-34.
// clang-format off
const key tilde_keys[] = {
    none,   kw::home, kw::insert, kw::del, kw::end, kw::page_up, kw::page_down,  // 0-6
    kw::home, kw::end, none,      none,    kw::f1,  kw::f2,      kw::f3,         // 7-13
    kw::f4,   kw::f5,  none,      kw::f6,  kw::f7,  kw::f8,      kw::f9,         // 14-20
    kw::f10,  none,    kw::f11,   kw::f12, kw::f3,  kw::f4,      none,           // 21-27
    kw::f5,   kw::f6,  none,      kw::f7,  kw::f8,  kw::f9,      kw::f10,        // 28-34
};
// clang-format on
constexpr unsigned first_shifted_number = 25;

key tilde_key(unsigned n, unsigned* implied) {
    *implied = n >= first_shifted_number ? kw::shift : 0;
    return n < sizeof tilde_keys / sizeof tilde_keys[0] ? tilde_keys[n] : none;
}

// The keys named by a sequence's final byte.
struct final_key {
    unsigned char final;
    key k;
};

// CSI and SS3 alike: xterm's cursor keys, Home and End, and F1-F4.
const final_key letter_keys[] = {
    {'A', kw::up},  {'B', kw::down}, {'C', kw::right}, {'D', kw::left}, {'H', kw::home},
    {'F', kw::end}, {'P', kw::f1},   {'Q', kw::f2},    {'R', kw::f3},   {'S', kw::f4},
};
// rxvt's arrows: CSI a-d with Shift, SS3 a-d with Ctrl.
const final_key rxvt_arrows[] = {{'a', kw::up}, {'b', kw::down}, {'c', kw::right}, {'d', kw::left}};
// The keypad in application mode, SS3 only.
const final_key keypad_keys[] = {
    {'M', kw::pad_enter}, {'j', kw::pad_star},  {'k', kw::pad_plus}, {'m', kw::pad_minus},
    {'n', kw::pad_dot},   {'o', kw::pad_slash}, {'p', kw::pad_0},    {'q', kw::pad_1},
    {'r', kw::pad_2},     {'s', kw::pad_3},     {'t', kw::pad_4},    {'u', kw::pad_5},
    {'v', kw::pad_6},     {'w', kw::pad_7},     {'x', kw::pad_8},    {'y', kw::pad_9},
};

template <std::size_t n>
key find_key(const final_key (&table)[n], unsigned char final) {
    for (const final_key& f : table) {
        if (f.final == final) return f.k;
    }
    return none;
}

using control_sequence::parameters;

// The most parameters a key's sequence has: CSI 1 ; m A, and room for the forms no terminal sends.
constexpr std::size_t most_parameters = 4;

// Numbers and ';' only, at most four: private markers, sub-parameters and intermediates belong to
// no key.
bool names_a_key(const parameters& p) { return p.plain() && p.count <= most_parameters; }

// xterm's modifier parameter; absent or 1 is no modifier.
unsigned modifier_bits(unsigned m) {
    return m < 2 ? 0 : (m - 1) & (kw::shift | kw::alt | kw::ctrl);
}

int word_or_none(key k, unsigned modifiers) {
    return k == none ? no_key : kw::of_key(k, modifiers);
}

// The forms of CSI key sequences, each by its final bytes: how the parameters name the key and
// its modifiers. alt holds kw::alt when an extra ESC came first.

// CSI n ~ and CSI n ; m ~.
int tilde_form(const parameters& p, unsigned char, unsigned alt) {
    if (p.count < 1 || p.count > 2) return no_key;
    unsigned implied = 0;
    const key k = tilde_key(p.value(0), &implied);
    return word_or_none(k, implied | alt | modifier_bits(p.count == 2 ? p.value(1) : 1));
}

// rxvt's CSI n $, CSI n ^ and CSI n @: Shift, Ctrl, Ctrl-Shift.
int rxvt_modified_form(const parameters& p, unsigned char final, unsigned alt) {
    if (p.count != 1) return no_key;
    const unsigned modifiers = final == '$'   ? kw::shift
                               : final == '^' ? kw::ctrl
                                              : kw::ctrl | kw::shift;
    unsigned implied = 0;
    const key k = tilde_key(p.value(0), &implied);
    return word_or_none(k, implied | alt | modifiers);
}

// CSI Z, Shift-Tab, also as CSI 1 ; m Z.
int back_tab_form(const parameters& p, unsigned char, unsigned alt) {
    if (p.count > 2 || (p.count >= 1 && p.value(0) > 1)) return no_key;
    return kw::of_key(kw::tab, kw::shift | alt | modifier_bits(p.value(1)));
}

// CSI 1 ; m R is F3 with a modifier. Every other CSI R is no key: the terminal's position report
// (position_report.h) ends in R too, and one that comes late is swallowed here.
int f3_form(const parameters& p, unsigned char, unsigned alt) {
    if (p.count != 2 || p.value(0) != 1 || p.value(1) < 2 || p.value(1) > 16) return no_key;
    return kw::of_key(kw::f3, alt | modifier_bits(p.value(1)));
}

// rxvt's Shift-arrows, CSI a to CSI d.
int rxvt_arrow_form(const parameters& p, unsigned char final, unsigned alt) {
    if (p.count != 0) return no_key;
    return kw::of_key(find_key(rxvt_arrows, final), kw::shift | alt);
}

// xterm's CSI A and CSI 1 ; m A, and the other letters of letter_keys.
int letter_form(const parameters& p, unsigned char final, unsigned alt) {
    if (p.count > 2 || (p.count >= 1 && p.value(0) > 1)) return no_key;
    return word_or_none(find_key(letter_keys, final), alt | modifier_bits(p.value(1)));
}

// st's Insert and Delete while the keypad is not in application mode: CSI 4 h and CSI P, which
// no other terminal sends for a key (F1 with a modifier is CSI 1 ; m P, read as F1).
int st_insert_form(const parameters& p, unsigned char, unsigned alt) {
    if (p.count != 1 || p.value(0) != 4) return no_key;
    return kw::of_key(kw::insert, alt);
}

int st_delete_or_f1_form(const parameters& p, unsigned char final, unsigned alt) {
    if (p.count == 0) return kw::of_key(kw::del, alt);
    return letter_form(p, final, alt);
}

// The legacy forms, each by the final bytes it ends with; a final byte no row lists is one of
// letter_keys. A form of the same legacy keys is one more row. The kitty protocol's events are no
// row: with the protocol on every sequence is read as one (kitty_keys), which hands its legacy
// forms back here.
struct csi_form {
    const char* finals;
    int (*word)(const parameters& p, unsigned char final, unsigned alt);
};
const csi_form csi_forms[] = {
    {"~", tilde_form},           {"$^@", rxvt_modified_form},
    {"Z", back_tab_form},        {"R", f3_form},
    {"abcd", rxvt_arrow_form},   {"h", st_insert_form},
    {"P", st_delete_or_f1_form},
};

bool ends_with_one_of(const char* finals, unsigned char final) {
    for (const char* f = finals; *f != '\0'; ++f) {
        if (static_cast<unsigned char>(*f) == final) return true;
    }
    return false;
}

unsigned alt_bit(bool alt) { return alt ? kw::alt : 0; }

}  // namespace

int csi(const parameters& p, unsigned char final, bool alt) {
    if (!names_a_key(p)) return no_key;
    for (const csi_form& form : csi_forms) {
        if (ends_with_one_of(form.finals, final)) return form.word(p, final, alt_bit(alt));
    }
    return letter_form(p, final, alt_bit(alt));
}

// Older xterms put the modifier in SS3 itself (SS3 2 P); others use 1 ; m.
int ss3(const parameters& p, unsigned char final, bool alt) {
    if (!names_a_key(p) || p.count > 2) return no_key;
    if (p.count == 0) {
        // rxvt's Ctrl-arrows and the keypad name their key by the final byte alone.
        const key arrow = find_key(rxvt_arrows, final);
        if (arrow != none) return kw::of_key(arrow, kw::ctrl | alt_bit(alt));
        const key pad = find_key(keypad_keys, final);
        if (pad != none) return kw::of_key(pad, alt_bit(alt));
    }
    if (p.count == 2 && p.value(0) > 1) return no_key;
    const unsigned m = p.count == 0 ? 1 : p.value(p.count - 1);
    return word_or_none(find_key(letter_keys, final), alt_bit(alt) | modifier_bits(m));
}

int linux_function(unsigned char final, bool alt) {
    if (final < 'A' || final > 'E') return no_key;
    return kw::of_key(static_cast<key>(kw::f1 + (final - 'A')), alt_bit(alt));
}

}  // namespace key_sequences
