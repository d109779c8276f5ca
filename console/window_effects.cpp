// Window opening effects: a framed window that grows from its middle (explode), opens out from a
// bar through its middle (unfold) or from a bar on one edge (sweep), each with a shadow twin.
#include "console/console.h"
#include "console/screen_words.h"
#include "pc/pc.h"

static const i16 vertical_bar = 179;
static const i16 horizontal_bar = 196;

// One step: the frame of the growing rectangle, its interior blanked (which wipes out the previous
// step's frame), then the pause that paces the animation.
static void animation_step(i16 style, int l, int t, int r, int b, i16 attr, u16 delay_ms) {
    draw_frame(style, word(l), word(t), word(r), word(b), attr);
    if (r - l >= 2 && b - t >= 2) {
        scroll_up(word(l + 1), word(t + 1), word(r - 1), word(b - 1), 0, attr);
    }
    pc_wait_ms(delay_ms);
}

// A window too narrow or too low for a first step inside it gets its margins raised to 0, so the
// one step is drawn on the window itself and nothing lands outside it. A window that covers no
// cell has nowhere to draw: even its frame's corners would lie outside it, so its one step is the
// wait alone.
void explode_window(i16 style, i16 left, i16 top, i16 right, i16 bottom, i16 attr) {
    if (right < left || bottom < top) {
        pc_wait_ms(15);
        return;
    }
    int mx = (right - left) / 2 - 1;
    int my = (bottom - top) / 2 - 1;
    if (mx < 0) mx = 0;
    if (my < 0) my = 0;
    int dx = 1;
    int dy = 1;
    if (mx > my && my != 0) {
        dx = mx / my;
    } else if (mx < my && mx != 0) {
        dy = my / mx;
    }
    do {
        animation_step(style, left + mx, top + my, right - mx, bottom - my, attr, 15);
        mx -= dx;
        my -= dy;
    } while (mx > 0 && my > 0);
    if (right - left >= 2 && bottom - top >= 2) {
        scroll_up(word(left + 1), word(top + 1), word(right - 1), word(bottom - 1), 0, attr);
    }
    draw_frame(style, left, top, right, bottom, attr);
}

// The number of steps and the first near edge of an unfold over the span first..last: for an
// even span the first frame is three cells across and blanks the bar, for an odd one two.
static int unfold_steps(int first, int last, int* near_edge) {
    int d = last - first;
    int mid = first + d / 2;
    if (d < 0) return 0;
    *near_edge = d % 2 == 0 ? mid - 1 : mid;
    return d % 2 == 0 ? d / 2 : d / 2 + 1;
}

void unfold_window_horizontal(i16 style, i16 left, i16 top, i16 right, i16 bottom, i16 attr) {
    int mid = left + (right - left) / 2;
    fill_column(word(mid), top, vertical_bar, attr, word(bottom - top + 1));
    pc_wait_ms(10);
    int a = 0;
    int b = mid + 1;
    for (int n = unfold_steps(left, right, &a); n > 0; --n, --a, ++b) {
        animation_step(style, a, top, b, bottom, attr, 5);
    }
}

void unfold_window_vertical(i16 style, i16 left, i16 top, i16 right, i16 bottom, i16 attr) {
    int mid = top + (bottom - top) / 2;
    fill_row(left, word(mid), horizontal_bar, attr, word(right - left + 1));
    pc_wait_ms(20);
    int a = 0;
    int b = mid + 1;
    for (int n = unfold_steps(top, bottom, &a); n > 0; --n, --a, ++b) {
        animation_step(style, left, a, right, b, attr, 10);
    }
}

// The horizontal sweeps start two columns wide (no interior yet); the vertical ones start three
// rows high, so their first frame already blanks the bar.
void sweep_window_right(i16 style, i16 left, i16 top, i16 right, i16 bottom, i16 attr) {
    fill_column(left, top, vertical_bar, attr, word(bottom - top + 1));
    pc_wait_ms(10);
    for (int i = 1; i <= right - left; ++i)
        animation_step(style, left, top, left + i, bottom, attr, 5);
}

void sweep_window_left(i16 style, i16 left, i16 top, i16 right, i16 bottom, i16 attr) {
    fill_column(right, top, vertical_bar, attr, word(bottom - top + 1));
    pc_wait_ms(10);
    for (int i = 1; i <= right - left; ++i)
        animation_step(style, right - i, top, right, bottom, attr, 5);
}

void sweep_window_down(i16 style, i16 left, i16 top, i16 right, i16 bottom, i16 attr) {
    fill_row(left, top, horizontal_bar, attr, word(right - left + 1));
    pc_wait_ms(30);
    for (int i = 2; i <= bottom - top; ++i)
        animation_step(style, left, top, right, top + i, attr, 20);
}

void sweep_window_up(i16 style, i16 left, i16 top, i16 right, i16 bottom, i16 attr) {
    fill_row(left, bottom, horizontal_bar, attr, word(right - left + 1));
    pc_wait_ms(30);
    for (int i = 2; i <= bottom - top; ++i)
        animation_step(style, left, bottom - i, right, bottom, attr, 20);
}

// The shadow twins: the whole animation, its last pause included, then the attribute shadow.

void explode_shadow_window(i16 style, i16 left, i16 top, i16 right, i16 bottom, i16 attr) {
    explode_window(style, left, top, right, bottom, attr);
    draw_shadow(1, left, top, right, bottom);
}

void unfold_shadow_window_horizontal(i16 style, i16 left, i16 top, i16 right, i16 bottom,
                                     i16 attr) {
    unfold_window_horizontal(style, left, top, right, bottom, attr);
    draw_shadow(1, left, top, right, bottom);
}

void unfold_shadow_window_vertical(i16 style, i16 left, i16 top, i16 right, i16 bottom, i16 attr) {
    unfold_window_vertical(style, left, top, right, bottom, attr);
    draw_shadow(1, left, top, right, bottom);
}

void sweep_shadow_window_right(i16 style, i16 left, i16 top, i16 right, i16 bottom, i16 attr) {
    sweep_window_right(style, left, top, right, bottom, attr);
    draw_shadow(1, left, top, right, bottom);
}

void sweep_shadow_window_left(i16 style, i16 left, i16 top, i16 right, i16 bottom, i16 attr) {
    sweep_window_left(style, left, top, right, bottom, attr);
    draw_shadow(1, left, top, right, bottom);
}

void sweep_shadow_window_down(i16 style, i16 left, i16 top, i16 right, i16 bottom, i16 attr) {
    sweep_window_down(style, left, top, right, bottom, attr);
    draw_shadow(1, left, top, right, bottom);
}

void sweep_shadow_window_up(i16 style, i16 left, i16 top, i16 right, i16 bottom, i16 attr) {
    sweep_window_up(style, left, top, right, bottom, attr);
    draw_shadow(1, left, top, right, bottom);
}
