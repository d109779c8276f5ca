// Frames and shadows: borders in six styles (the line styles also with top tees), drop shadows on
// monochrome and colour displays, and windows opened at once with or without a shadow.
#include "console/console.h"
#include "console/screen_words.h"

const u8 frame_chars[5][7] = {
    {218, 191, 192, 217, 196, 179, 194},  // single lines
    {214, 183, 211, 189, 196, 186, 210},  // single horizontal, double vertical
    {213, 184, 212, 190, 205, 179, 209},  // double horizontal, single vertical
    {201, 187, 200, 188, 205, 186, 203},  // double lines
    {219, 223, 220, 221, 222, 0, 0},      // blocks
};

static const i16 block_row = 4;
static const i16 shadow_attr = 8;
static const i16 mono_shadow_attr = 7;
static const i16 mono_shadow_char = 0xB0;  // light shade
static const i16 last_row = 24;

static void draw_half_block_outline(const u8* c, int left, int top, int right, int bottom,
                                    i16 attr) {
    int width = right - left - 1;
    int height = bottom - top - 1;
    put_cell(word(left), word(top), c[0], attr);
    fill_row(word(left + 1), word(top), c[1], attr, word(width));
    put_cell(word(right), word(top), c[0], attr);
    fill_row(word(left + 1), word(bottom), c[2], attr, word(width));
    put_cell(word(left), word(bottom), c[0], attr);
    fill_column(word(left), word(top + 1), c[3], attr, word(height));
    put_cell(word(right), word(bottom), c[0], attr);
    fill_column(word(right), word(top + 1), c[4], attr, word(height));
}

static void draw_solid_block_frame(const u8* c, int left, int top, int right, int bottom,
                                   i16 attr) {
    int width = right - left + 1;
    int height = bottom - top - 1;
    fill_row(word(left), word(top), c[0], attr, word(width));
    fill_row(word(left), word(bottom), c[0], attr, word(width));
    fill_column(word(left), word(top + 1), c[3], attr, word(height));
    fill_column(word(right), word(top + 1), c[4], attr, word(height));
}

static void draw_line_frame(const u8* c, bool tees, int left, int top, int right, int bottom,
                            i16 attr) {
    int width = right - left - 1;
    int height = bottom - top - 1;
    put_cell(word(left), word(top), c[0], attr);
    fill_row(word(left + 1), word(top), c[4], attr, word(width));
    put_cell(word(right), word(top), c[1], attr);
    fill_row(word(left + 1), word(bottom), c[4], attr, word(width));
    put_cell(word(left), word(bottom), c[2], attr);
    fill_column(word(left), word(top + 1), c[5], attr, word(height));
    put_cell(word(right), word(bottom), c[3], attr);
    fill_column(word(right), word(top + 1), c[5], attr, word(height));
    if (tees) {
        put_cell(word(left), word(top), c[6], attr);
        put_cell(word(right), word(top), c[6], attr);
    }
}

void draw_frame(i16 style, i16 left, i16 top, i16 right, i16 bottom, i16 attr) {
    if (style == 4) {
        draw_half_block_outline(frame_chars[block_row], left, top, right, bottom, attr);
        return;
    }
    if (style == 5) {
        draw_solid_block_frame(frame_chars[block_row], left, top, right, bottom, attr);
        return;
    }
    // A style whose remainder names no row of the table (negative, or 5 to 9) draws nothing.
    if (style < 0 || style % 10 > block_row) return;
    draw_line_frame(frame_chars[style % 10], style / 10 != 0, left, top, right, bottom, attr);
}

// One band of shadow cells: a row or a column, by characters or by attributes alone.
static void shadow_band(bool by_char, bool row, int x, int y, int count) {
    if (by_char) {
        if (row)
            fill_row(word(x), word(y), mono_shadow_char, mono_shadow_attr, word(count));
        else
            fill_column(word(x), word(y), mono_shadow_char, mono_shadow_attr, word(count));
    } else {
        if (row)
            paint_row(word(x), word(y), shadow_attr, word(count));
        else
            paint_column(word(x), word(y), shadow_attr, word(count));
    }
}

// The side band goes altogether once right is 78 or more, though column 79 would still fit. Bands
// that would reach below row 24 keep only their part on the screen.
void draw_shadow(i16 kind, i16 left, i16 top, i16 right, i16 bottom) {
    bool mono = get_video_mode() == 7;
    if (mono && kind != 0 && kind != 1) return;
    bool by_char = mono && kind == 0;

    int band_row = bottom + 1;
    int side_bottom = band_row < last_row ? band_row : last_row;
    if (band_row <= last_row) shadow_band(by_char, true, left + 2, band_row, right - left - 1);
    if (right > 77) return;
    shadow_band(by_char, false, right + 1, top + 1, side_bottom - top);
    shadow_band(by_char, false, right + 2, top + 1, side_bottom - top);
}

void open_window(i16 style, i16 left, i16 top, i16 right, i16 bottom, i16 attr) {
    scroll_up(left, top, right, bottom, 0, attr);
    draw_frame(style, left, top, right, bottom, attr);
}

void open_shadow_window(i16 style, i16 left, i16 top, i16 right, i16 bottom, i16 attr) {
    open_window(style, left, top, right, bottom, attr);
    draw_shadow(1, left, top, right, bottom);
}
