// Cursor shape and scrolling through the BIOS video service: shape, position read-back, hiding and
// showing, the line editor's two shapes, window scrolls and the cleared screen.
#include "console/console.h"
#include "pc/pc.h"

i16 cursor_visible = 1;

// The adapter's cursor-off bit in the start scan line.
static const u8 cursor_off_bit = 0x20;

void set_cursor_shape(i16 start, i16 end) {
    pc_set_cursor_shape(static_cast<u8>(start), static_cast<u8>(end));
}

void get_cursor_shape(u8* start, u8* end) {
    u8 row, column;
    pc_read_cursor(0, &row, &column, start, end);
}

void get_cursor(u8* x, u8* y) {
    u8 start, end;
    pc_read_cursor(0, y, x, &start, &end);
}

void show_cursor() {
    if (cursor_visible == 1) return;
    u8 start, end;
    get_cursor_shape(&start, &end);
    set_cursor_shape(static_cast<u8>(start & ~cursor_off_bit), end);
    cursor_visible = 1;
}

void hide_cursor() {
    if (cursor_visible == 0) return;
    u8 start, end;
    get_cursor_shape(&start, &end);
    set_cursor_shape(static_cast<u8>(start | cursor_off_bit), end);
    cursor_visible = 0;
}

// The shapes count up from the cell's bottom scan line, which is 13 on the monochrome adapter.
// cursor_visible is left alone: it records hide/show calls, not what the adapter shows.
void set_edit_cursor(i16 insert) {
    i16 bottom = get_video_mode() == 7 ? 13 : 7;
    i16 start = insert != 0 ? static_cast<i16>(bottom - 3) : static_cast<i16>(bottom - 1);
    set_cursor_shape(start, bottom);
}

void scroll_up(i16 left, i16 top, i16 right, i16 bottom, i16 lines, i16 attr) {
    pc_scroll_up(static_cast<u8>(left), static_cast<u8>(top), static_cast<u8>(right),
                 static_cast<u8>(bottom), static_cast<u8>(lines), static_cast<u8>(attr));
}

void scroll_down(i16 left, i16 top, i16 right, i16 bottom, i16 lines, i16 attr) {
    pc_scroll_down(static_cast<u8>(left), static_cast<u8>(top), static_cast<u8>(right),
                   static_cast<u8>(bottom), static_cast<u8>(lines), static_cast<u8>(attr));
}

// Assumes the 80 x 25 screen whatever the mode.
void clear_screen() {
    scroll_up(0, 0, 79, 24, 0, 7);
    set_cursor(0, 0);
}
