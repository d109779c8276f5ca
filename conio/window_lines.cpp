// Blanking, opening and closing lines inside the text window, in the current attribute.
#include "conio/conio.h"
#include "conio/conio_state.h"

using conio::current_window;

extern "C" {

void clrscr(void) {
    conio::start();
    // A line count of 0 makes the BIOS blank the whole rectangle instead of shifting it.
    scroll_up(current_window.left, current_window.top, current_window.right, current_window.bottom,
              0, conio::attribute);
    set_cursor(current_window.left, current_window.top);
}

void clreol(void) {
    conio::start();
    i16 x, y;
    conio::cursor_in_window(&x, &y);
    // Both end cells count: x = 70 with right = 79 gives 10 blanks. The cursor stays put.
    fill_row(x, y, ' ', conio::attribute, static_cast<i16>(current_window.right - x + 1));
}

void insline(void) {
    conio::start();
    i16 x, y;
    conio::cursor_in_window(&x, &y);
    // Starting at the cursor's row leaves the rows above alone; the window's bottom row is lost.
    scroll_down(current_window.left, y, current_window.right, current_window.bottom, 1,
                conio::attribute);
}

void delline(void) {
    conio::start();
    i16 x, y;
    conio::cursor_in_window(&x, &y);
    // The cursor's row is overwritten by the one below, and a blank row enters at the bottom.
    scroll_up(current_window.left, y, current_window.right, current_window.bottom, 1,
              conio::attribute);
}

}  // extern "C"
