// Cell runs and screen rectangles: reading cells back, runs of cells or of attributes along a row
// or a column, and copying a rectangle of the screen to a caller's buffer and back.
#include "console/console.h"
#include "console/screen_words.h"
#include "pc/pc.h"

void get_cell(i16 x, i16 y, i16* ch, i16* attr) {
    u16 offset = cell_offset(x, y);
    *ch = pc_peek(video_segment, offset);
    *attr = pc_peek(video_segment, offset_plus(offset, 1));
}

void get_attr(i16 x, i16 y, i16* attr) {
    *attr = pc_peek(video_segment, offset_plus(cell_offset(x, y), 1));
}

void put_attr(i16 x, i16 y, i16 attr) {
    pc_poke(video_segment, offset_plus(cell_offset(x, y), 1), static_cast<u8>(attr));
}

// Both runs of whole cells; a row steps through consecutive cells, so it wraps past column 79.
static void fill_run(i16 x, i16 y, i16 ch, i16 attr, i16 count, u16 step) {
    u16 offset = cell_offset(x, y);
    for (; count > 0; --count) {
        poke_cell(offset, static_cast<u8>(ch), static_cast<u8>(attr));
        offset = offset_plus(offset, step);
    }
}

static void paint_run(i16 x, i16 y, i16 attr, i16 count, u16 step) {
    u16 offset = offset_plus(cell_offset(x, y), 1);
    for (; count > 0; --count) {
        pc_poke(video_segment, offset, static_cast<u8>(attr));
        offset = offset_plus(offset, step);
    }
}

void fill_row(i16 x, i16 y, i16 ch, i16 attr, i16 count) { fill_run(x, y, ch, attr, count, 2); }

void fill_column(i16 x, i16 y, i16 ch, i16 attr, i16 count) {
    fill_run(x, y, ch, attr, count, 160);
}

void paint_row(i16 x, i16 y, i16 attr, i16 count) { paint_run(x, y, attr, count, 2); }

void paint_column(i16 x, i16 y, i16 attr, i16 count) { paint_run(x, y, attr, count, 160); }

// The loops count in int so that a bound of 32767 cannot overflow the loop variable.
void save_rect(i16 left, i16 top, i16 right, i16 bottom, u8* buffer) {
    for (int row = top; row <= bottom; ++row) {
        u16 offset = cell_offset(left, static_cast<i16>(row));
        for (int column = left; column <= right; ++column) {
            *buffer++ = pc_peek(video_segment, offset);
            *buffer++ = pc_peek(video_segment, offset_plus(offset, 1));
            offset = offset_plus(offset, 2);
        }
    }
}

void restore_rect(i16 left, i16 top, i16 right, i16 bottom, const u8* buffer) {
    for (int row = top; row <= bottom; ++row) {
        u16 offset = cell_offset(left, static_cast<i16>(row));
        for (int column = left; column <= right; ++column) {
            poke_cell(offset, buffer[0], buffer[1]);
            buffer += 2;
            offset = offset_plus(offset, 2);
        }
    }
}
