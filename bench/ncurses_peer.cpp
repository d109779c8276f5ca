// The measuring stick: the editor's screen and keys written as an ncurses program would write
// them (initscr, raw, keypad, colour pairs, mvaddstr/mvprintw, a refresh after each key). It reads
// the working file as the editor does, keeps the boards in memory and never writes a file.
#include <curses.h>

#include <clocale>
#include <cstdio>

namespace {

const int field_left = 11;
const int field_top = 2;
unsigned char boards[10][200];
int current_board = 0;

void load_working_file() {
    std::FILE* file = std::fopen("ZOK.BE2", "rb");
    if (file == nullptr) return;
    // The 49-character header and its 1Ah come before the ten boards.
    if (std::fseek(file, 50, SEEK_SET) == 0) std::fread(boards, 1, sizeof boards, file);
    std::fclose(file);
}

void draw_cell(int x, int y, bool filled) { mvaddstr(y, x, filled ? "\u2592" : " "); }

void draw_board() {
    for (int r = 0; r < 20; ++r)
        for (int c = 0; c < 10; ++c)
            draw_cell(field_left + c, field_top + r, boards[current_board][r * 10 + c] != 0);
}

void print_status(int x, int y) {
    mvprintw(22, 10, "X:%2d(%2d) Y:%2d(%2d)", x, x - field_left, y, y - field_top);
    mvprintw(23, 11, "EDIT FILE NO. %2d", current_board);
}

}  // namespace

int main() {
    std::setlocale(LC_ALL, "");
    load_working_file();
    initscr();
    raw();
    noecho();
    nonl();  // Enter reads as CR, as the editor sees it
    keypad(stdscr, TRUE);
    start_color();
    // Bright white on blue, the field's attribute 1Fh.
    init_pair(1, COLORS >= 16 ? 15 : COLOR_WHITE, COLOR_BLUE);
    attrset(COLORS >= 16 ? COLOR_PAIR(1) : COLOR_PAIR(1) | A_BOLD);
    int x = field_left, y = field_top;
    // As the editor, the status lines only from the first key on.
    draw_board();
    for (;;) {
        move(y, x);
        refresh();
        int key = getch();
        int* coordinate = nullptr;
        int limit = 0;
        switch (key) {
        case KEY_UP:
            coordinate = &y, limit = field_top;
            break;
        case KEY_DOWN:
            coordinate = &y, limit = field_top + 19;
            break;
        case KEY_LEFT:
            coordinate = &x, limit = field_left;
            break;
        case KEY_RIGHT:
            coordinate = &x, limit = field_left + 9;
            break;
        case '\r': {
            unsigned char& cell = boards[current_board][(y - field_top) * 10 + (x - field_left)];
            cell = cell != 0 ? 0 : static_cast<unsigned char>(current_board + 1);
            draw_cell(x, y, cell != 0);
            break;
        }
        case KEY_F(3): {
            int digit = getch();
            if (digit >= '0' && digit <= '9') {
                current_board = digit - '0';
                draw_board();
            }
            break;
        }
        case 27:
            // Alt-X arrives as Esc and x.
            if (getch() == 'x') {
                endwin();
                return 0;
            }
            break;
        default:
            break;
        }
        if (coordinate != nullptr) {
            if (*coordinate == limit) continue;
            *coordinate += limit > *coordinate ? 1 : -1;
        }
        print_status(x, y);
    }
}
