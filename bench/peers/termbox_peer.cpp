// The termbox peer: the editor's screen in termbox's cell buffer (tb_change_cell, tb_set_cursor,
// tb_present after each key), its keys from tb_poll_event with Alt as a modifier.
#include <termbox.h>

#include "bench/peers/peer_editor.h"

namespace {

// Bright white on blue, the field's attribute 1Fh, in termbox's eight colours and bold.
const uint16_t foreground = TB_WHITE | TB_BOLD, background = TB_BLUE;

void cell(int column, int row, bool filled) {
    tb_change_cell(peer::field_left + column, peer::field_top + row, filled ? 0x2592 : ' ',
                   foreground, background);
}

void text(int x, int y, const char* text) {
    for (int i = 0; text[i] != 0; ++i)
        tb_change_cell(x + i, y, static_cast<unsigned char>(text[i]), foreground, background);
}

void show(int x, int y) {
    tb_set_cursor(x, y);
    tb_present();
}

peer::key read(int* digit) {
    static const peer::coded_key keys[] = {
        {TB_KEY_ARROW_UP, peer::key::up},     {TB_KEY_ARROW_DOWN, peer::key::down},
        {TB_KEY_ARROW_LEFT, peer::key::left}, {TB_KEY_ARROW_RIGHT, peer::key::right},
        {TB_KEY_ENTER, peer::key::enter},     {TB_KEY_F3, peer::key::f3},
    };
    tb_event event;
    if (tb_poll_event(&event) < 0) return peer::key::alt_x;  // the terminal went away
    if (event.type != TB_EVENT_KEY) return peer::key::other;
    if (event.mod & TB_MOD_ALT) return event.ch == 'x' ? peer::key::alt_x : peer::key::other;
    // A typed character comes as ch with key 0, a special key as key.
    int code = event.ch != 0 ? static_cast<int>(event.ch) : event.key;
    return peer::key_of(code, keys, sizeof keys / sizeof keys[0], digit);
}

}  // namespace

int main() {
    peer::editor editor;
    if (tb_init() < 0) return 1;
    tb_select_input_mode(TB_INPUT_ALT);
    tb_set_clear_attributes(TB_DEFAULT, TB_DEFAULT);
    tb_clear();
    peer::run(editor, {cell, text, show, read});
    tb_shutdown();
    return 0;
}
