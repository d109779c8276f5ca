// The editing screen: the board field at columns 11-20, rows 2-21, the two status lines below it,
// and the key loop that runs until Alt-X.
#include "editor/edit_loop.h"

#include "console/console.h"
#include "console/key_codes.h"
#include "editor/boards.h"
#include "editor/field_look.h"

namespace {

const i16 field_left = 11;
const i16 field_top = 2;
const i16 field_right = field_left + board_columns - 1;
const i16 field_bottom = field_top + board_rows - 1;

// current_board stays 0-9 by construction; the wrap keeps a stray value inside the store.
u16 board_index() { return static_cast<u16>(current_board) % board_count; }

void draw_board(const u8* board) {
    for (i16 r = 0; r < board_rows; ++r) {
        for (i16 c = 0; c < board_columns; ++c) {
            put_cell(static_cast<i16>(field_left + c), static_cast<i16>(field_top + r),
                     board[r * board_columns + c] != 0 ? filled_char : empty_char, field_attr);
        }
    }
}

// What %2d gives for 0-99, which every number of the status lines is by construction: the lines
// are filled in place after every key, without a formatter's parsing.
void put_two_digits(char* at, i16 n) {
    at[0] = n >= 10 ? static_cast<char>('0' + n / 10) : ' ';
    at[1] = static_cast<char>('0' + n % 10);
}

void print_status(i16 x, i16 y) {
    char position[] = "X:..(..) Y:..(..)";
    put_two_digits(position + 2, x);
    put_two_digits(position + 5, static_cast<i16>(x - field_left));
    put_two_digits(position + 11, y);
    put_two_digits(position + 14, static_cast<i16>(y - field_top));
    print_at(10, 22, position, field_attr);
    char board[] = "EDIT FILE NO. ..";
    put_two_digits(board + 14, current_board);
    print_at(11, 23, board, field_attr);
}

u8& cell_at(i16 x, i16 y) {
    return board_store.boards[board_index()][(y - field_top) * board_columns + (x - field_left)];
}

// The decision reads the board in memory, not the screen, which may show another board.
void toggle_cell(u8& cell, i16 x, i16 y) {
    if (cell == 0) {
        cell = static_cast<u8>(current_board + 1);
        put_cell(x, y, filled_char, field_attr);
    } else {
        cell = 0;
        put_cell(x, y, empty_char, field_attr);
    }
}

// F3 takes one more key: a digit chooses the board; any other chooses nothing and goes back to
// the loop, which leaves on it when it is Alt-X.
u16 choose_board() {
    u16 key = read_key();
    if (key >= 0x30 && key <= 0x39) {
        current_board = static_cast<i16>(key - 0x30);
        draw_current_board();
    }
    return key;
}

// The editing position: a cell of the field, in screen coordinates.
struct position {
    i16 x;
    i16 y;
};

// One step of the editing position along one of its coordinates towards that coordinate's
// limit, with the hardware cursor following it; false when the position already stands on the
// limit.
bool step(position* at, i16 position::*coordinate, i16 limit) {
    i16& moving = at->*coordinate;
    if (moving == limit) return false;
    moving = static_cast<i16>(moving + (limit > moving ? 1 : -1));
    set_cursor(at->x, at->y);
    return true;
}

bool in_field(i16 x, i16 y) {
    return static_cast<u16>(x - field_left) < board_columns &&
           static_cast<u16>(y - field_top) < board_rows;
}

// A stroke of the left button: the press toggled its first cell, and every cell the mouse
// crosses while the button stays down takes the state that cell took.
bool stroke_on = false;
bool stroke_fresh;  // no cell of the stroke is drawn yet: the first one toggles
bool stroke_fills;
position stroke;  // the cell the mouse was last seen on

i16 toward(i16 from, i16 to) {
    return static_cast<i16>(from == to ? to : from < to ? from + 1 : from - 1);
}

// Each cell of the way from the stroke's last cell to the mouse's cell, its movement since its
// last report, that lies in the field takes the stroke's state. The way goes diagonally first,
// then straight: a path of touching cells, as the mouse crossed them. The editing position, the
// cursor and the status lines follow the mouse while it is on the field.
void draw_stroke(position to, position* at) {
    for (;;) {
        if (in_field(stroke.x, stroke.y)) {
            u8& cell = cell_at(stroke.x, stroke.y);
            if (stroke_fresh) stroke_fills = cell == 0;
            stroke_fresh = false;
            if ((cell == 0) == stroke_fills) toggle_cell(cell, stroke.x, stroke.y);
        }
        if (stroke.x == to.x && stroke.y == to.y) break;
        stroke.x = toward(stroke.x, to.x);
        stroke.y = toward(stroke.y, to.y);
    }
    if (!in_field(to.x, to.y)) return;
    *at = to;
    set_cursor(at->x, at->y);
    print_status(at->x, at->y);
}

// One change of the mouse: a left press on the field toggles its cell and starts a stroke, a
// movement with the button down goes on with it; anything else does nothing.
void follow_mouse(position* at) {
    position mouse;
    if (mouse_presses(0, &mouse.x, &mouse.y) > 0) {
        stroke_on = in_field(mouse.x, mouse.y);
        stroke_fresh = true;
        stroke = mouse;
    }
    const bool held = (mouse_state(&mouse.x, &mouse.y) & mouse_left) != 0;
    if (stroke_on) draw_stroke(held ? mouse : stroke, at);
    stroke_on = stroke_on && held;
}

}  // namespace

void draw_current_board() { draw_board(board_store.boards[board_index()]); }

void draw_scratch_board() { draw_board(board_store.scratch_board); }

void edit_boards() {
    position at = {field_left, field_top};
    load_working_file();
    draw_current_board();
    set_cursor(at.x, at.y);
    // Without a mouse the mouse's routines do nothing and wait_input waits for keys alone.
    reset_mouse();
    show_mouse();
    u16 key = 0;
    do {
        if (wait_input() == input_mouse) {
            follow_mouse(&at);
            continue;
        }
        key = read_key();
        bool blocked = false;
        switch (key) {
        case key_enter:
            toggle_cell(cell_at(at.x, at.y), at.x, at.y);
            break;
        case key_f2:
            save_working_file();
            break;
        case key_f3:
            key = choose_board();
            break;
        case key_f4:
            clear_boards();
            draw_current_board();
            break;
        case key_f7:
            load_board_file(current_board);
            draw_scratch_board();
            break;
        case key_f8:
            export_board_files();
            break;
        case key_f10:
            build_pack_file();
            break;
        case key_up:
            blocked = !step(&at, &position::y, field_top);
            break;
        case key_left:
            blocked = !step(&at, &position::x, field_left);
            break;
        case key_right:
            blocked = !step(&at, &position::x, field_right);
            break;
        case key_down:
            blocked = !step(&at, &position::y, field_bottom);
            break;
        default:
            break;
        }
        if (!blocked) print_status(at.x, at.y);
    } while (key != key_alt_x);
    // The DOS prompt gets no pointer left behind on it.
    hide_mouse();
}
