// The ncurses peer: the editor's screen written as an ncurses program would write it (initscr,
// raw, keypad, colour pairs, mvaddstr/mvprintw, a refresh after each key).
#include <curses.h>

#include <clocale>

#include "bench/peers/peer_editor.h"

namespace {

peer::editor editor;

void draw_cell(int column, int row) {
    mvaddstr(peer::field_top + row, peer::field_left + column,
             editor.filled(column, row) ? peer::filled_cell : " ");
}

void draw_board() {
    for (int r = 0; r < peer::field_rows; ++r)
        for (int c = 0; c < peer::field_columns; ++c) draw_cell(c, r);
}

void print_status() {
    char text[32];
    for (int line = 0; line < 2; ++line) {
        editor.status_line(line, text, sizeof text);
        mvaddstr(peer::editor::status_y[line], peer::editor::status_x[line], text);
    }
}

peer::key read_key(int* digit) {
    int key = getch();
    switch (key) {
    case KEY_UP:
        return peer::key::up;
    case KEY_DOWN:
        return peer::key::down;
    case KEY_LEFT:
        return peer::key::left;
    case KEY_RIGHT:
        return peer::key::right;
    case '\r':
        return peer::key::enter;
    case KEY_F(3):
        return peer::key::f3;
    case 27:
        // Alt-X arrives as Esc and x.
        return getch() == 'x' ? peer::key::alt_x : peer::key::other;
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
    std::setlocale(LC_ALL, "");
    initscr();
    raw();
    noecho();
    nonl();  // Enter reads as CR, as the editor sees it
    keypad(stdscr, TRUE);
    start_color();
    // Bright white on blue, the field's attribute 1Fh.
    init_pair(1, COLORS >= 16 ? 15 : COLOR_WHITE, COLOR_BLUE);
    attrset(COLORS >= 16 ? COLOR_PAIR(1) : COLOR_PAIR(1) | A_BOLD);
    // As the editor, the status lines only from the first key on.
    draw_board();
    for (;;) {
        move(editor.y(), editor.x());
        refresh();
        int digit = 0;
        peer::key key = read_key(&digit);
        peer::redraw what = editor.press(key, digit);
        if (what.quit) break;
        if (what.board) draw_board();
        if (what.cell) draw_cell(editor.x() - peer::field_left, editor.y() - peer::field_top);
        if (what.status) print_status();
    }
    endwin();
    return 0;
}
