// The library's state and its start. Standard output is handed to the console before main where
// a C library runs constructors, so that the first printf already lands at the console cursor.
#include "conio/conio_state.h"

#include "pc/pc.h"

extern "C" {
int directvideo = 1;
}

namespace conio {

text_window current_window = {0, 0, screen_columns - 1, screen_rows - 1};
u8 attribute = 0x07;
u8 normal_attribute = 0x07;
int pushed_back = -1;
int scan_pending = -1;

namespace {
bool started = false;
}

void start() {
    if (started) return;
    started = true;
    pc_attach_c_stdout();
    select_video_segment();
    u8 x, y;
    get_cursor(&x, &y);
    i16 ch, attr;
    get_cell(x, y, &ch, &attr);
    normal_attribute = static_cast<u8>(attr);
    attribute = normal_attribute;
}

void power_on() {
    started = false;
    current_window = {0, 0, screen_columns - 1, screen_rows - 1};
    attribute = normal_attribute = 0x07;
    pushed_back = scan_pending = -1;
}

void cursor_in_window(i16* x, i16* y) {
    u8 cx, cy;
    get_cursor(&cx, &cy);
    *x = cx < current_window.left    ? current_window.left
         : cx > current_window.right ? current_window.right
                                     : cx;
    *y = cy < current_window.top      ? current_window.top
         : cy > current_window.bottom ? current_window.bottom
                                      : cy;
}

}  // namespace conio

#if __STDC_HOSTED__
// Hosted only: a DOS program runs no constructors, and there DOS itself teletypes the output.
__attribute__((constructor)) static void attach_standard_output_early() { pc_attach_c_stdout(); }
#endif
