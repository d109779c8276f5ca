// Screen 5: the mouse. The driver's pointer, where the mouse is and which buttons are down, and a
// window that the mouse drags by its frame: what lies under the window is saved before it is
// drawn and put back when it moves on, as a text-mode program moves its windows.
#include "examples/zokdemo/tour.h"

static const i16 info_attr = 0x1F;
// The lines that tell the mouse's state, rewritten on every report: the window stays below them.
static const i16 info_top = 3, info_rows = 3;
static const i16 window_attr = 0x3F;  // bright white on cyan
static const i16 window_width = 30, window_height = 7;
// The window with its shadow: two columns more to the right, one row more below.
static u8 under_window[(window_width + 2) * (window_height + 1) * 2];
// Where the window starts each time the screen is shown.
static const i16 first_left = 25, first_top = 11;
static i16 window_left = first_left, window_top = first_top;

static i16 window_right() { return window_left + window_width - 1; }
static i16 window_bottom() { return window_top + window_height - 1; }

static void draw_window() {
    save_rect(window_left, window_top, window_right() + 2, window_bottom() + 1, under_window);
    open_shadow_window(0, window_left, window_top, window_right(), window_bottom(), window_attr);
    print_at(window_left + 2, window_top, " drag me by the frame ", window_attr);
    print_at(window_left + 2, window_top + 2, "Hold the left button on", window_attr);
    print_at(window_left + 2, window_top + 3, "an edge and move the mouse.", window_attr);
}

static void take_window_away() {
    restore_rect(window_left, window_top, window_right() + 2, window_bottom() + 1, under_window);
}

static bool on_frame(i16 x, i16 y) {
    bool inside =
        x >= window_left && x <= window_right() && y >= window_top && y <= window_bottom();
    return inside &&
           (x == window_left || x == window_right() || y == window_top || y == window_bottom());
}

// The window kept on the desktop, between the mouse's state and the help line, shadow and all.
static void move_window(i16 left, i16 top) {
    if (left < 0) left = 0;
    if (left > 79 - 2 - (window_width - 1)) left = 79 - 2 - (window_width - 1);
    if (top < info_top + info_rows) top = info_top + info_rows;
    if (top > help_row - 2 - (window_height - 1)) top = help_row - 2 - (window_height - 1);
    if (left == window_left && top == window_top) return;
    take_window_away();
    window_left = left;
    window_top = top;
    draw_window();
}

static const char* down_or_up(i16 buttons, i16 bit) { return (buttons & bit) ? "down" : "up  "; }

static void show_state(i16 presses_seen) {
    i16 x, y;
    i16 buttons = mouse_state(&x, &y);
    printf_at(4, info_top, info_attr, " mouse_state(): column %2d  row %2d ", x, y);
    printf_at(4, info_top + 1, info_attr, " left %s  right %s  middle %s ",
              down_or_up(buttons, mouse_left), down_or_up(buttons, mouse_right),
              down_or_up(buttons, mouse_middle));
    printf_at(4, info_top + 2, info_attr, " left presses so far: %-5d ", presses_seen);
}

bool mouse_screen() {
    begin_screen(5, "Mouse",
                 "Drag the window by its frame    any key: next    Esc or Alt-X: leave");
    if (reset_mouse() == 0) {
        print_at(4, info_top, " No mouse: this terminal reports none, and the keys do it all. ",
                 info_attr);
        return wait_next_key();
    }
    window_left = first_left;
    window_top = first_top;
    draw_window();
    show_mouse();
    i16 presses_seen = 0, grab_x = 0, grab_y = 0;
    bool dragging = false;
    show_state(presses_seen);
    for (;;) {
        if (wait_input() == input_key) {
            hide_mouse();
            return wait_next_key();
        }
        i16 x, y;
        i16 n = mouse_presses(0, &x, &y);
        if (n > 0) {
            presses_seen = static_cast<i16>(presses_seen + n);
            dragging = on_frame(x, y);
            grab_x = static_cast<i16>(x - window_left);
            grab_y = static_cast<i16>(y - window_top);
        }
        if ((mouse_state(&x, &y) & mouse_left) == 0) {
            dragging = false;
        } else if (dragging) {
            move_window(static_cast<i16>(x - grab_x), static_cast<i16>(y - grab_y));
        }
        show_state(presses_seen);
    }
}
