// The S-Lang peer: the editor's screen through S-Lang's screen management (SLsmg_gotorc,
// SLsmg_write_string, an SLsmg_refresh after each key), its keys from SLkp_getkey.
#include <slang.h>

#include "bench/peers/peer_editor.h"

namespace {

peer::editor editor;
const int field_colour = 1;
// SLkp_getkey knows no Alt: Esc x is taught to it as a key of its own.
const int alt_x_key = 0x2000;

void draw_cell(int column, int row) {
    SLsmg_gotorc(peer::field_top + row, peer::field_left + column);
    SLsmg_write_string(const_cast<char*>(editor.filled(column, row) ? peer::filled_cell : " "));
}

void draw_board() {
    for (int r = 0; r < peer::field_rows; ++r)
        for (int c = 0; c < peer::field_columns; ++c) draw_cell(c, r);
}

void print_status() {
    char text[32];
    for (int line = 0; line < 2; ++line) {
        editor.status_line(line, text, sizeof text);
        SLsmg_gotorc(peer::editor::status_y[line], peer::editor::status_x[line]);
        SLsmg_write_string(text);
    }
}

peer::key read_key(int* digit) {
    int key = SLkp_getkey();
    switch (key) {
    case SL_KEY_UP:
        return peer::key::up;
    case SL_KEY_DOWN:
        return peer::key::down;
    case SL_KEY_LEFT:
        return peer::key::left;
    case SL_KEY_RIGHT:
        return peer::key::right;
    case '\r':
        return peer::key::enter;
    case SL_KEY_F(3):
        return peer::key::f3;
    case alt_x_key:
        return peer::key::alt_x;
    default:
        if (key >= '0' && key <= '9') {
            *digit = key - '0';
            return peer::key::digit;
        }
        return peer::key::other;
    }
}

}  // namespace

int main() {
    SLtt_get_terminfo();
    if (SLkp_init() == -1 || SLang_init_tty(-1, 0, 0) == -1) return 1;
    SLkp_define_keysym(const_cast<char*>("^[x"), alt_x_key);
    SLutf8_enable(-1);
    if (SLsmg_init_smg() == -1) {
        SLang_reset_tty();
        return 1;
    }
    // Bright white on blue, the field's attribute 1Fh: S-Lang's "white" is the bright one.
    SLtt_set_color(field_colour, nullptr, const_cast<char*>("white"), const_cast<char*>("blue"));
    SLsmg_set_color(field_colour);
    draw_board();
    for (;;) {
        SLsmg_gotorc(editor.y(), editor.x());
        SLsmg_refresh();
        int digit = 0;
        peer::key key = read_key(&digit);
        peer::redraw what = editor.press(key, digit);
        if (what.quit) break;
        if (what.board) draw_board();
        if (what.cell) draw_cell(editor.x() - peer::field_left, editor.y() - peer::field_top);
        if (what.status) print_status();
    }
    SLsmg_reset_smg();
    SLang_reset_tty();
    return 0;
}
