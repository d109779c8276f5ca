// The ncurses peer: the editor's screen written as an ncurses program would write it (initscr,
// raw, keypad, colour pairs, mvaddstr, a refresh after each key).
#include <curses.h>

#include <clocale>

#include "bench/peers/peer_editor.h"

namespace {

void cell(int column, int row, bool filled) {
    mvaddstr(peer::field_top + row, peer::field_left + column, filled ? peer::filled_cell : " ");
}

void text(int x, int y, const char* text) { mvaddstr(y, x, text); }

void show(int x, int y) {
    move(y, x);
    refresh();
}

peer::key read(int* digit) {
    static const peer::coded_key keys[] = {
        {KEY_UP, peer::key::up},       {KEY_DOWN, peer::key::down}, {KEY_LEFT, peer::key::left},
        {KEY_RIGHT, peer::key::right}, {'\r', peer::key::enter},    {KEY_F(3), peer::key::f3},
    };
    int key = getch();
    // Alt-X arrives as Esc and x.
    if (key == 27) return getch() == 'x' ? peer::key::alt_x : peer::key::other;
    return peer::key_of(key, keys, sizeof keys / sizeof keys[0], digit);
}

}  // namespace

int main() {
    std::setlocale(LC_ALL, "");
    peer::editor editor;
    initscr();
    raw();
    noecho();
    nonl();  // Enter reads as CR, as the editor sees it
    keypad(stdscr, TRUE);
    start_color();
    // Bright white on blue, the field's attribute 1Fh.
    init_pair(1, COLORS >= 16 ? 15 : COLOR_WHITE, COLOR_BLUE);
    attrset(COLORS >= 16 ? COLOR_PAIR(1) : COLOR_PAIR(1) | A_BOLD);
    peer::run(editor, {cell, text, show, read});
    endwin();
    return 0;
}
