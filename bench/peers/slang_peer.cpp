// The S-Lang peer: the editor's screen through S-Lang's screen management (SLsmg_gotorc,
// SLsmg_write_string, an SLsmg_refresh after each key), its keys from SLkp_getkey.
#include <slang.h>

#include "bench/peers/peer_editor.h"

namespace {

const int field_colour = 1;
// SLkp_getkey knows no Alt: Esc x is taught to it as a key of its own.
const int alt_x_key = 0x2000;

void text(int x, int y, const char* text) {
    SLsmg_gotorc(y, x);
    SLsmg_write_string(const_cast<char*>(text));
}

void cell(int column, int row, bool filled) {
    text(peer::field_left + column, peer::field_top + row, filled ? peer::filled_cell : " ");
}

void show(int x, int y) {
    SLsmg_gotorc(y, x);
    SLsmg_refresh();
}

peer::key read(int* digit) {
    static const peer::coded_key keys[] = {
        {SL_KEY_UP, peer::key::up},     {SL_KEY_DOWN, peer::key::down},
        {SL_KEY_LEFT, peer::key::left}, {SL_KEY_RIGHT, peer::key::right},
        {'\r', peer::key::enter},       {SL_KEY_F(3), peer::key::f3},
        {alt_x_key, peer::key::alt_x},
    };
    return peer::key_of(SLkp_getkey(), keys, sizeof keys / sizeof keys[0], digit);
}

}  // namespace

int main() {
    peer::editor editor;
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
    peer::run(editor, {cell, text, show, read});
    SLsmg_reset_smg();
    SLang_reset_tty();
    return 0;
}
