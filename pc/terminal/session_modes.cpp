// The session's modes, joined into as few sequences as the terminal takes.
#include "pc/terminal/session_modes.h"

namespace session_modes {

namespace {

// The kitty keyboard protocol's flags for the session: 1 unambiguous keys (Esc, Alt and Ctrl
// keys as sequences), 2 event types (press, repeat, release), 8 every key as a sequence (the
// modifier and lock keys too), 16 the text a key typed, so that a layout other than the US one
// types its own characters. Pushed, and popped at the end, which leaves the terminal's own.
constexpr const char kitty_keyboard_push[] = "\x1b[>27u";
constexpr const char kitty_keyboard_pop[] = "\x1b[<u";

// CSI ? a ; b ; ... h (or l) for modes from..to-1.
void append_dec(const modes& m, int from, int to, char final, std::string* out) {
    if (from >= to) return;
    *out += "\x1b[?";
    for (int i = from; i < to; ++i) {
        if (i > from) *out += ';';
        *out += std::to_string(m.dec[i]);
    }
    *out += final;
}

}  // namespace

void want_dec(modes* m, int mode) {
    for (int i = 0; i < m->dec_count; ++i) {
        if (m->dec[i] == mode) return;
    }
    if (m->dec_count < modes::most) m->dec[m->dec_count++] = mode;
}

void want_kitty_keyboard(modes* m) { m->kitty_wanted = true; }

bool pending(const modes& m) {
    return m.dec_sent < m.dec_count || (m.kitty_wanted && !m.kitty_sent);
}

void send_pending(modes* m, std::string* out) {
    append_dec(*m, m->dec_sent, m->dec_count, 'h', out);
    m->dec_sent = m->dec_count;
    if (m->kitty_wanted && !m->kitty_sent) *out += kitty_keyboard_push;
    m->kitty_sent = m->kitty_wanted;
}

void drop_pending(modes* m) {
    m->dec_count = m->dec_sent;
    m->kitty_wanted = m->kitty_sent;
}

std::string on_again(const modes& m) {
    std::string out;
    append_dec(m, 0, m.dec_sent, 'h', &out);
    if (m.kitty_sent) out += kitty_keyboard_push;
    return out;
}

std::string off(const modes& m) {
    std::string out;
    if (m.kitty_sent) out += kitty_keyboard_pop;
    append_dec(m, 0, m.dec_sent, 'l', &out);
    return out;
}

}  // namespace session_modes
