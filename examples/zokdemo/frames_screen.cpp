// Screen 1: every frame style, the line styles again with tees in their top corners, and the two
// kinds of drop shadow over the desktop.
#include "examples/zokdemo/tour.h"

static const i16 box_width = 12;
static const i16 box_gap = 1;

// A framed box with its style number inside.
static void style_box(i16 style, i16 left, i16 top, i16 attr) {
    i16 right = left + box_width - 1;
    i16 bottom = top + 4;
    open_window(0, left, top, right, bottom, attr);  // the blank inside
    draw_frame(style, left, top, right, bottom, attr);
    printf_at(left + 2, top + 2, attr, "style %2d", style);
}

static void shadow_example(i16 kind, i16 left, const char* first, const char* second) {
    i16 right = left + 35;
    open_window(3, left, 15, right, 20, 0x3F);
    draw_shadow(kind, left, 15, right, 20);
    printf_at(left + 2, 16, 0x3F, "draw_shadow kind %d", kind);
    print_at(left + 2, 18, first, 0x30);
    print_at(left + 2, 19, second, 0x30);
}

bool frames_screen() {
    begin_screen(1, "Frames and shadows", "Any key: next screen    Esc or Alt-X: leave");
    print_at(1, 2, " draw_frame: styles 0-5 ", 0x1E);
    for (i16 style = 0; style <= 5; ++style)
        style_box(style, 1 + style * (box_width + box_gap), 3, 0x1F);
    print_at(1, 9, " styles 10-13: 0-3 with tees in the top corners ", 0x1E);
    for (i16 style = 10; style <= 13; ++style)
        style_box(style, 1 + (style - 10) * (box_width + box_gap), 10, 0x4F);
    shadow_example(1, 2, "the cells dark grey on black,", "their characters kept");
    shadow_example(0, 42, "a shade character on monochrome,", "the same as kind 1 in colour");
    return wait_next_key();
}
