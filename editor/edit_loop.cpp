// The editing screen: the board field at columns 11-20, rows 2-21, the two status lines below it,
// and the key loop that runs until Alt-X.
#include "editor/edit_loop.h"

#include "console/console.h"
#include "console/key_codes.h"
#include "editor/boards.h"

namespace {

const i16 field_left = 11;
const i16 field_top = 2;
const i16 field_right = field_left + board_columns - 1;
const i16 field_bottom = field_top + board_rows - 1;
const i16 field_attr = 31;
const i16 filled_char = 177;
const i16 empty_char = 32;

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

void print_status(i16 x, i16 y) {
    printf_at(10, 22, field_attr, "X:%2d(%2d) Y:%2d(%2d)", x, x - field_left, y, y - field_top);
    printf_at(11, 23, field_attr, "EDIT FILE NO. %2d", current_board);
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

bool in_field(i16 x, i16 y) {
    return static_cast<u16>(x - field_left) < board_columns &&
           static_cast<u16>(y - field_top) < board_rows;
}

// A stroke of the left button: the press toggled its first cell, and every cell the mouse
// crosses while the button stays down takes the state that cell took.
bool stroke_on = false;
bool stroke_fresh;  // no cell of the stroke is drawn yet: the first one toggles
bool stroke_fills;
i16 stroke_x, stroke_y;  // the cell the mouse was last seen on

// Each cell of the way from the stroke's last cell to (to_x, to_y), the mouse's movement since
// its last report, that lies in the field takes the stroke's state. The way goes diagonally
// first, then straight: a path of touching cells, as the mouse crossed them. The editing
// position, the cursor and the status lines follow the mouse while it is on the field.
void draw_stroke(i16 to_x, i16 to_y, i16* x, i16* y) {
    for (;;) {
        if (in_field(stroke_x, stroke_y)) {
            u8& cell = cell_at(stroke_x, stroke_y);
            if (stroke_fresh) stroke_fills = cell == 0;
            stroke_fresh = false;
            if ((cell == 0) == stroke_fills) toggle_cell(cell, stroke_x, stroke_y);
        }
        if (stroke_x == to_x && stroke_y == to_y) break;
        if (stroke_x != to_x) stroke_x = static_cast<i16>(stroke_x < to_x ? stroke_x + 1 : stroke_x - 1);
        if (stroke_y != to_y) stroke_y = static_cast<i16>(stroke_y < to_y ? stroke_y + 1 : stroke_y - 1);
    }
    if (!in_field(to_x, to_y)) return;
    *x = to_x;
    *y = to_y;
    set_cursor(to_x, to_y);
    print_status(to_x, to_y);
}

// One change of the mouse: a left press on the field toggles its cell and starts a stroke, a
// movement with the button down goes on with it; anything else does nothing.
void follow_mouse(i16* x, i16* y) {
    i16 mx, my;
    if (mouse_presses(0, &mx, &my) > 0) {
        stroke_on = in_field(mx, my);
        stroke_fresh = true;
        stroke_x = mx;
        stroke_y = my;
    }
    const bool held = (mouse_state(&mx, &my) & mouse_left) != 0;
    if (!held) {
        mx = stroke_x;
        my = stroke_y;
    }
    if (stroke_on) draw_stroke(mx, my, x, y);
    stroke_on = stroke_on && held;
}

// F3 takes one more key: a digit chooses the board, anything else is swallowed.
u16 choose_board() {
    u16 key = read_key();
    if (key >= 0x30 && key <= 0x39) {
        current_board = static_cast<i16>(key - 0x30);
        draw_current_board();
    }
    return key;
}

// One step of the editing position towards limit, with the hardware cursor following it; false
// when the position already stands on the limit.
bool step(i16* coordinate, i16 limit, i16* x, i16* y) {
    if (*coordinate == limit) return false;
    *coordinate = static_cast<i16>(*coordinate + (limit > *coordinate ? 1 : -1));
    set_cursor(*x, *y);
    return true;
}

}  // namespace

void draw_current_board() { draw_board(board_store.boards[board_index()]); }

void draw_scratch_board() { draw_board(board_store.scratch_board); }

void edit_boards() {
    i16 x = field_left;
    i16 y = field_top;
    load_working_file();
    draw_current_board();
    set_cursor(x, y);
    const bool mouse = reset_mouse() > 0;
    if (mouse) show_mouse();
    u16 key = 0;
    do {
        if (mouse && wait_input() == input_mouse) {
            follow_mouse(&x, &y);
            continue;
        }
        key = read_key();
        bool blocked = false;
        switch (key) {
        case key_enter:
            toggle_cell(cell_at(x, y), x, y);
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
            blocked = !step(&y, field_top, &x, &y);
            break;
        case key_left:
            blocked = !step(&x, field_left, &x, &y);
            break;
        case key_right:
            blocked = !step(&x, field_right, &x, &y);
            break;
        case key_down:
            blocked = !step(&y, field_bottom, &x, &y);
            break;
        default:
            break;
        }
        if (!blocked) print_status(x, y);
    } while (key != key_alt_x);
    // The DOS prompt gets no pointer left behind on it.
    if (mouse) hide_mouse();
}
