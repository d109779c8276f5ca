// The termbox peer: the editor's screen in termbox's cell buffer (tb_change_cell, tb_set_cursor,
// tb_present after each key), its keys from tb_poll_event with Alt as a modifier.
#include <termbox.h>

#include "bench/peers/peer_editor.h"

namespace {

peer::editor editor;
// Bright white on blue, the field's attribute 1Fh, in termbox's eight colours and bold.
const uint16_t foreground = TB_WHITE | TB_BOLD, background = TB_BLUE;

void draw_cell(int column, int row) {
    tb_change_cell(peer::field_left + column, peer::field_top + row,
                   editor.filled(column, row) ? 0x2592 : ' ', foreground, background);
}

void draw_board() {
    for (int r = 0; r < peer::field_rows; ++r)
        for (int c = 0; c < peer::field_columns; ++c) draw_cell(c, r);
}

void print_status() {
    char text[32];
    for (int line = 0; line < 2; ++line) {
        editor.status_line(line, text, sizeof text);
        for (int i = 0; text[i] != 0; ++i)
            tb_change_cell(peer::editor::status_x[line] + i, peer::editor::status_y[line],
                           static_cast<unsigned char>(text[i]), foreground, background);
    }
}

peer::key read_key(int* digit) {
    tb_event event;
    if (tb_poll_event(&event) < 0) return peer::key::alt_x;  // the terminal went away
    if (event.type != TB_EVENT_KEY) return peer::key::other;
    if (event.mod & TB_MOD_ALT) return event.ch == 'x' ? peer::key::alt_x : peer::key::other;
    switch (event.key) {
    case TB_KEY_ARROW_UP:
        return peer::key::up;
    case TB_KEY_ARROW_DOWN:
        return peer::key::down;
    case TB_KEY_ARROW_LEFT:
        return peer::key::left;
    case TB_KEY_ARROW_RIGHT:
        return peer::key::right;
    case TB_KEY_ENTER:
        return peer::key::enter;
    case TB_KEY_F3:
        return peer::key::f3;
    default:
        if (event.ch >= '0' && event.ch <= '9') {
            *digit = static_cast<int>(event.ch - '0');
            return peer::key::digit;
        }
        return peer::key::other;
    }
}

}  // namespace

int main() {
    if (tb_init() < 0) return 1;
    tb_select_input_mode(TB_INPUT_ALT);
    tb_set_clear_attributes(TB_DEFAULT, TB_DEFAULT);
    tb_clear();
    draw_board();
    for (;;) {
        tb_set_cursor(editor.x(), editor.y());
        tb_present();
        int digit = 0;
        peer::key key = read_key(&digit);
        peer::redraw what = editor.press(key, digit);
        if (what.quit) break;
        if (what.board) draw_board();
        if (what.cell) draw_cell(editor.x() - peer::field_left, editor.y() - peer::field_top);
        if (what.status) print_status();
    }
    tb_shutdown();
    return 0;
}
