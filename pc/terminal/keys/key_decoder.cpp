// The key decoder: one byte at a time, each family of sequences (plain bytes and the ESC prefix,
// CSI, SS3, control strings, UTF-8) a step of its own. The pending bytes are the whole state, so
// any split of the same bytes into feeds yields the same keystroke words.
#include "pc/terminal/keys/key_decoder.h"

#include "pc/virtual/cp437_utf8.h"
#include "pc/terminal/keys/control_sequence.h"
#include "pc/terminal/keys/key_sequences.h"
#include "pc/terminal/keys/kitty_keys.h"
#include "pc/virtual/keystroke_words.h"

namespace key_decoder {

namespace {

using control_sequence::esc;
using control_sequence::is_final;
using control_sequence::is_parameter_or_intermediate;
using key_sequences::no_key;

// The bytes that end a control string (BEL) or cancel it (CAN, SUB).
constexpr unsigned char bel = 0x07;
constexpr unsigned char can = 0x18;
constexpr unsigned char sub = 0x1A;

// Where decoded keys go: never more than capacity, whatever comes. Either the words alone (the
// mouse's reports then wait in the state for take_mouse_reports) or the keys and the reports as
// events, in the order they came.
struct output {
    std::uint16_t* words;
    input_events::event* events;
    std::size_t capacity;
    std::size_t count;
};

void emit(output* out, int word) {
    if (word == no_key) return;
    if (out->count < out->capacity) {
        const auto w = static_cast<std::uint16_t>(word);
        if (out->events != nullptr) {
            out->events[out->count] = input_events::key(w);
        } else {
            out->words[out->count] = w;
        }
    }
    ++out->count;
}

// What a byte does to the sequence pending before it. Each family's step says; take() keeps the
// pending bytes accordingly.
enum class step {
    needs_more,    // the byte belongs to the sequence, which goes on: it is kept
    passed_over,   // the byte belongs to the sequence but tells nothing: it is dropped
    taken,         // the byte ends the sequence, whose word (if any) is out: nothing stays
    not_taken,     // the sequence ended before the byte and is settled: the byte starts afresh
    escape_again,  // what came before the sequence's last ESC is settled; the ESC starts afresh
};

// What the pending bytes have begun.
// A declared key is the start of a key string that the terminal's description declares and no
// family of sequences frames (interix's ESC F 2).
enum class family { none, escape, escape_escape, csi, ss3, control_string, declared, utf8 };

struct sequence {
    family kind = family::none;
    bool alt = false;  // an extra ESC came first, as Alt sends it
    unsigned char introducer = 0;
    const unsigned char* body = nullptr;  // what came after the introducer
    std::size_t body_length = 0;
};

sequence look(const state* d) {
    sequence s;
    const std::size_t n = d->length;
    if (n == 0) return s;
    if (d->pending[0] != esc) {
        s.kind = family::utf8;
        return s;
    }
    if (n == 1) {
        s.kind = family::escape;
        return s;
    }
    const std::size_t prefix = d->pending[1] == esc ? 1 : 0;
    if (n == 1 + prefix) {
        s.kind = family::escape_escape;
        return s;
    }
    s.alt = prefix == 1;
    s.introducer = d->pending[1 + prefix];
    s.kind = s.introducer == '['   ? family::csi
             : s.introducer == 'O' ? family::ss3
             : s.introducer == ']' ? family::control_string
                                   : family::declared;
    s.body = d->pending + 2 + prefix;
    s.body_length = n - 2 - prefix;
    return s;
}

// Nothing pending: the byte is a key by itself, or begins a sequence. Outside UTF-8 a byte from
// 80h up is a character of the locale's 8-bit set.
step plain_byte(const state* d, unsigned char byte, output* out) {
    if (byte < 0x80 || d->charset != locale_charset::charset::utf8) {
        if (byte == esc) return step::needs_more;
        if (byte < 0x80) {
            emit(out, keystroke_words::of_byte(byte));
        } else {
            const int c = cp437_utf8::byte_of(locale_charset::code_point_of(byte, d->charset));
            if (c >= 0) emit(out, keystroke_words::of_character(static_cast<std::uint8_t>(c)));
        }
        return step::taken;
    }
    if (cp437_utf8::sequence_length(byte) != 0) return step::needs_more;
    return step::taken;  // a stray continuation or an invalid byte is dropped
}

// The terminal's description is read: never with the kitty keyboard protocol.
const declared_keys::table* declared_table(const state* d) {
    if (d->kitty_keyboard || d->declared == nullptr || d->declared->count == 0) return nullptr;
    return d->declared;
}

// The key declared for the pending bytes (from `from` on) and one byte more, or nullptr.
const declared_keys::declared* declared_with(const state* d, std::size_t from, unsigned char byte) {
    const declared_keys::table* t = declared_table(d);
    if (t == nullptr) return nullptr;
    unsigned char whole[max_pending + 1];
    const std::size_t n = d->length - from;
    for (std::size_t i = 0; i < n; ++i) whole[i] = d->pending[from + i];
    whole[n] = byte;
    return declared_keys::find(t, whole, n + 1);
}

// A sequence the built-in tables read as `built_in` and that the terminal may declare: its word
// as the description ranks the two.
int declared_or_built_in(const state* d, const sequence& s, unsigned char final, int built_in) {
    const declared_keys::declared* k = declared_with(d, s.alt ? 1 : 0, final);
    if (k == nullptr) return built_in;
    if (k->rank == declared_keys::rank::fallback && built_in != no_key) return built_in;
    return declared_keys::word(*k, s.alt);
}

// ESC pending: an introducer, a second ESC (Alt with a sequence), or a key held with Alt. With
// the kitty keyboard protocol a second ESC begins afresh: the first was no key.
step escape_prefix(const state* d, unsigned char byte, output* out) {
    if (byte == esc && d->kitty_keyboard) return step::not_taken;
    if (byte == esc || byte == '[' || byte == 'O' || byte == ']') return step::needs_more;
    if (byte >= 0x80) {  // no Alt form: the Esc key, then whatever the byte begins
        emit(out, keystroke_words::esc_word);
        return step::not_taken;
    }
    // The terminal may declare ESC and this byte as a key, or as the start of one.
    const unsigned char two[2] = {esc, byte};
    if (declared_keys::begins(declared_table(d), two, 2)) return step::needs_more;
    if (const declared_keys::declared* k = declared_with(d, 0, byte)) {
        emit(out, declared_keys::word(*k, false));
        return step::taken;
    }
    emit(out, keystroke_words::alt_of_byte(byte));
    return step::taken;
}

// ESC ESC pending: a sequence sent with Alt, or else the Esc key and a second ESC of its own.
step double_escape(unsigned char byte, output* out) {
    if (byte == '[' || byte == 'O') return step::needs_more;
    emit(out, keystroke_words::esc_word);
    return step::escape_again;
}

// A single number, as rxvt's Shift forms have before their $.
bool is_number(const unsigned char* bytes, std::size_t length) {
    control_sequence::parameters p;
    return control_sequence::parse(bytes, length, &p) && p.plain() && p.count == 1 && p.given(0);
}

// ESC [ [ pending: the Linux console's function keys take one final byte more.
step linux_function_byte(const state* d, const sequence& s, unsigned char byte, output* out) {
    if (!is_final(byte)) return step::not_taken;
    emit(out, declared_or_built_in(d, s, byte, key_sequences::linux_function(byte, s.alt)));
    return step::taken;
}

void note_mouse(state* d, const mouse_reports::report& r, output* out) {
    d->mouse_buttons = r.buttons;
    if (out->events == nullptr) {
        if (d->mouse_count < max_mouse_reports) d->mouse[d->mouse_count++] = r;
        return;
    }
    if (out->count < out->capacity) {
        out->events[out->count] = input_events::mouse(r.x, r.y, r.buttons);
    }
    ++out->count;
}

// ESC [ M pending: an X10 mouse report, three bytes of button and position whatever their values.
step mouse_report_byte(state* d, const sequence& s, unsigned char byte, output* out) {
    if (s.body_length < 3) return step::needs_more;
    mouse_reports::report r;
    if (mouse_reports::x10(s.body[1], s.body[2], byte, d->mouse_buttons, &r)) {
        note_mouse(d, r, out);
    }
    return step::taken;
}

// A whole CSI sequence, its parameters parsed once: a mouse report, the kitty keyboard
// protocol's event, a key the terminal declares, or a key of the legacy tables. A sequence whose
// bytes are in no order a sequence has is no key, and so is one with a private marker that the
// terminal does not declare: the terminal's answers (a late one, say) and the SGR mouse reports
// have one, no built-in key does.
int csi_key(state* d, const sequence& s, unsigned char final, output* out) {
    control_sequence::parameters p;
    if (!control_sequence::parse(s.body, s.body_length, &p)) return no_key;
    mouse_reports::report r;
    if (mouse_reports::sgr(p, final, d->mouse_buttons, &r) ||
        mouse_reports::urxvt(p, final, d->mouse_buttons, &r)) {
        note_mouse(d, r, out);
        return no_key;
    }
    if (p.marker == 0 && d->kitty_keyboard) return kitty_keys::csi(&d->keyboard, p, final, s.alt);
    // A terminal may declare a key of its own with a marker (CSI ? 5 i), never one of its answers.
    const int built_in = p.marker != 0 ? no_key : key_sequences::csi(p, final, s.alt);
    return declared_or_built_in(d, s, final, built_in);
}

// A whole SS3 sequence, its parameters parsed.
int ss3_key(const state* d, const sequence& s, unsigned char final) {
    control_sequence::parameters p;
    if (!control_sequence::parse(s.body, s.body_length, &p)) return no_key;
    return declared_or_built_in(d, s, final, key_sequences::ss3(p, final, s.alt));
}

// ESC [ pending, and what has come after it.
step csi_byte(state* d, const sequence& s, unsigned char byte, output* out) {
    // A terminal whose description declares ESC [ M a key (SCO's F1) sends no X10 mouse reports
    // that could be told from it.
    if (s.body_length == 0 && byte == 'M') {
        if (const declared_keys::declared* k = declared_with(d, s.alt ? 1 : 0, byte)) {
            emit(out, declared_keys::word(*k, s.alt));
            return step::taken;
        }
    }
    if (s.body_length == 0 && (byte == '[' || byte == 'M')) return step::needs_more;
    if (s.body_length >= 1 && s.body[0] == '[') return linux_function_byte(d, s, byte, out);
    if (s.body_length >= 1 && s.body[0] == 'M') return mouse_report_byte(d, s, byte, out);
    // rxvt ends its Shift forms with $, elsewhere an intermediate byte: after digits it is final.
    const bool rxvt_final = byte == '$' && is_number(s.body, s.body_length);
    if (is_parameter_or_intermediate(byte) && !rxvt_final) return step::needs_more;
    if (is_final(byte) || rxvt_final) {
        emit(out, csi_key(d, s, byte, out));
        return step::taken;
    }
    // No sequence goes on with this byte: ESC [ alone was Alt-[, anything longer is dropped.
    if (s.body_length == 0) emit(out, keystroke_words::alt_of_byte('['));
    return step::not_taken;
}

// ESC O pending: parameter bytes (older xterms' modifiers), then one final byte.
step ss3_byte(const state* d, const sequence& s, unsigned char byte, output* out) {
    if (byte >= 0x30 && byte <= 0x3F) return step::needs_more;
    if (is_final(byte)) {
        emit(out, ss3_key(d, s, byte));
        return step::taken;
    }
    if (s.body_length == 0) emit(out, keystroke_words::alt_of_byte('O'));
    return step::not_taken;
}

// ESC ] pending: an operating system command (a colour report, say), no key at all. Only its
// start and an ESC that may close it are kept; its text is dropped as it comes.
step control_string_byte(const sequence& s, unsigned char byte, output* out) {
    if (s.body_length == 0) {
        if (byte >= '0' && byte <= '9') return step::needs_more;
        emit(out, keystroke_words::alt_of_byte(']'));  // ESC ] alone was Alt-]
        return step::not_taken;
    }
    if (s.body[s.body_length - 1] == esc) {
        // ESC \ ends the string; an ESC before anything else is a key of its own.
        return byte == '\\' ? step::taken : step::escape_again;
    }
    if (byte == bel || byte == can || byte == sub) return step::taken;
    if (byte == esc) return step::needs_more;
    return step::passed_over;
}

// The start of a declared key string that nothing goes on with: a key declared with just these
// bytes, ESC and one character the Alt key of that character, anything longer no key.
int declared_cut_off_word(const state* d) {
    const declared_keys::declared* k =
        declared_keys::find(declared_table(d), d->pending, d->length);
    if (k != nullptr) return declared_keys::word(*k, false);
    return d->length == 2 ? keystroke_words::alt_of_byte(d->pending[1]) : no_key;
}

// ESC and the start of a key string that the terminal declares pending: the key once its last
// byte comes; a byte that no declared string goes on with settles what came before it.
step declared_byte(const state* d, unsigned char byte, output* out) {
    unsigned char whole[max_pending + 1];
    for (std::size_t i = 0; i < d->length; ++i) whole[i] = d->pending[i];
    whole[d->length] = byte;
    const declared_keys::table* t = declared_table(d);
    if (d->length < max_pending && declared_keys::begins(t, whole, d->length + 1)) {
        return step::needs_more;
    }
    if (const declared_keys::declared* k = declared_keys::find(t, whole, d->length + 1)) {
        emit(out, declared_keys::word(*k, false));
        return step::taken;
    }
    emit(out, declared_cut_off_word(d));
    return step::not_taken;
}

// A UTF-8 lead byte pending, and maybe continuation bytes: the character is its code page 437
// byte, or nothing when the code page has none. A sequence cut short is dropped.
step utf8_byte(const state* d, unsigned char byte, output* out) {
    if (!cp437_utf8::continues(d->pending, d->length, byte)) return step::not_taken;
    const std::size_t length = d->length + 1;
    if (length < static_cast<std::size_t>(cp437_utf8::sequence_length(d->pending[0]))) {
        return step::needs_more;
    }
    unsigned char whole[4];
    for (std::size_t i = 0; i < d->length; ++i) whole[i] = d->pending[i];
    whole[d->length] = byte;
    const int c = cp437_utf8::byte_of(cp437_utf8::decode(whole, length));
    if (c >= 0) emit(out, keystroke_words::of_character(static_cast<std::uint8_t>(c)));
    return step::taken;
}

// An over-long sequence, dropped up to its final byte (only a CSI or SS3 grows that long).
step swallowed_byte(unsigned char byte) {
    if (is_parameter_or_intermediate(byte)) return step::passed_over;
    return is_final(byte) ? step::taken : step::not_taken;
}

step next_step(state* d, unsigned char byte, output* out) {
    if (d->swallowing) return swallowed_byte(byte);
    const sequence s = look(d);
    switch (s.kind) {
    case family::none:
        return plain_byte(d, byte, out);
    case family::escape:
        return escape_prefix(d, byte, out);
    case family::escape_escape:
        return double_escape(byte, out);
    case family::csi:
        return csi_byte(d, s, byte, out);
    case family::ss3:
        return ss3_byte(d, s, byte, out);
    case family::control_string:
        return control_string_byte(s, byte, out);
    case family::declared:
        return declared_byte(d, byte, out);
    case family::utf8:
        return utf8_byte(d, byte, out);
    }
    return step::taken;
}

void clear(state* d) {
    d->length = 0;
    d->swallowing = false;
}

void keep(state* d, unsigned char byte) {
    if (d->length < max_pending) {
        d->pending[d->length++] = byte;
    } else {
        d->swallowing = true;  // over-long: dropped whole, up to its final byte
    }
}

// One byte. Where the pending bytes cannot go on with it they are settled and the byte is taken
// afresh, which is why this is a loop; it ends, as nothing pending never sends a byte back.
void take(state* d, unsigned char byte, output* out) {
    for (;;) {
        switch (next_step(d, byte, out)) {
        case step::needs_more:
            keep(d, byte);
            return;
        case step::passed_over:
            return;
        case step::taken:
            clear(d);
            return;
        case step::not_taken:
            clear(d);
            break;
        case step::escape_again:
            clear(d);
            keep(d, esc);
            break;
        }
    }
}

// What the time-out makes of a sequence cut off: ESC alone is the Esc key, ESC ESC Alt-Esc, an
// introducer alone the Alt key of its character; anything longer is dropped, and with the kitty
// keyboard protocol everything is.
int cut_off_word(const state* d) {
    if (d->swallowing || d->kitty_keyboard) return no_key;
    const sequence s = look(d);
    switch (s.kind) {
    case family::escape:
        return keystroke_words::esc_word;
    case family::escape_escape:
        return keystroke_words::alt_esc_word;
    case family::csi:
    case family::ss3:
    case family::control_string:
        return s.body_length == 0 ? keystroke_words::alt_of_byte(s.introducer) : no_key;
    case family::declared:
        return declared_cut_off_word(d);
    case family::none:
    case family::utf8:
        return no_key;
    }
    return no_key;
}

std::size_t stored(const output& o) { return o.count < o.capacity ? o.count : o.capacity; }

}  // namespace

std::size_t feed(state* decoder, const unsigned char* bytes, std::size_t count, std::uint16_t* out,
                 std::size_t capacity) {
    output o{out, nullptr, out == nullptr ? 0 : capacity, 0};
    for (std::size_t i = 0; i < count; ++i) take(decoder, bytes[i], &o);
    return stored(o);
}

std::size_t feed_events(state* decoder, const unsigned char* bytes, std::size_t count,
                        input_events::event* out, std::size_t capacity) {
    output o{nullptr, out, out == nullptr ? 0 : capacity, 0};
    for (std::size_t i = 0; i < count; ++i) take(decoder, bytes[i], &o);
    return stored(o);
}

bool waiting(const state* decoder) {
    return !decoder->kitty_keyboard && (decoder->length > 0 || decoder->swallowing);
}

std::size_t timeout(state* decoder, std::uint16_t* out, std::size_t capacity) {
    output o{out, nullptr, out == nullptr ? 0 : capacity, 0};
    emit(&o, cut_off_word(decoder));
    clear(decoder);
    return stored(o);
}

std::size_t take_mouse_reports(state* decoder, mouse_reports::report* out, std::size_t capacity) {
    std::size_t n = decoder->mouse_count < capacity ? decoder->mouse_count : capacity;
    for (std::size_t i = 0; i < n; ++i) out[i] = decoder->mouse[i];
    decoder->mouse_count = 0;
    return n;
}

void forget_keys_held(state* decoder) {
    kitty_shift_flags::release_all(&decoder->keyboard);
    decoder->mouse_buttons = 0;
}

void drop_known(declared_keys::table* keys) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < keys->count; ++i) {
        const declared_keys::declared& k = keys->keys[i];
        state built_in;
        std::uint16_t words[declared_keys::max_length + 2];
        std::size_t n = feed(&built_in, k.bytes, k.length, words, declared_keys::max_length + 1);
        n += timeout(&built_in, words + n, 1);
        // A key that only fills gaps fills none where the tables read any one key.
        const bool known = n == 1 && (k.rank == declared_keys::rank::fallback ||
                                      words[0] == declared_keys::word(k, false));
        if (!known) keys->keys[kept++] = k;
    }
    keys->count = kept;
}

std::uint16_t shift_flags(const state* decoder) {
    return decoder->kitty_keyboard ? shift_keys::bios_flags(decoder->keyboard.keys) : 0;
}

}  // namespace key_decoder
