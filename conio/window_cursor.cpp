// The text window and the cursor in it: window, gotoxy, wherex, wherey, gettextinfo, textmode and
// _setcursortype. Positions are 1-based and relative to the window, as Turbo C counts them.
#include "conio/conio.h"
#include "conio/conio_state.h"
#include "pc/pc.h"

using conio::current_window;

extern "C" {

void window(int left, int top, int right, int bottom) {
    conio::start();
    if (left < 1 || top < 1 || right > conio::screen_columns || bottom > conio::screen_rows ||
        right < left || bottom < top) {
        return;
    }
    current_window = {static_cast<i16>(left - 1), static_cast<i16>(top - 1),
                      static_cast<i16>(right - 1), static_cast<i16>(bottom - 1)};
    set_cursor(current_window.left, current_window.top);
}

void gotoxy(int x, int y) {
    conio::start();
    if (x < 1 || y < 1 || x > current_window.right - current_window.left + 1 ||
        y > current_window.bottom - current_window.top + 1) {
        return;
    }
    set_cursor(static_cast<i16>(current_window.left + x - 1),
               static_cast<i16>(current_window.top + y - 1));
}

// The hardware cursor relative to the window, as it stands: standard output may have moved it.
int wherex(void) {
    conio::start();
    u8 x, y;
    get_cursor(&x, &y);
    return x - current_window.left + 1;
}

int wherey(void) {
    conio::start();
    u8 x, y;
    get_cursor(&x, &y);
    return y - current_window.top + 1;
}

void gettextinfo(struct text_info* r) {
    conio::start();
    r->winleft = static_cast<unsigned char>(current_window.left + 1);
    r->wintop = static_cast<unsigned char>(current_window.top + 1);
    r->winright = static_cast<unsigned char>(current_window.right + 1);
    r->winbottom = static_cast<unsigned char>(current_window.bottom + 1);
    r->attribute = conio::attribute;
    r->normattr = conio::normal_attribute;
    r->currmode = pc_video_mode();
    r->screenheight = conio::screen_rows;
    r->screenwidth = conio::screen_columns;
    r->curx = static_cast<unsigned char>(wherex());
    r->cury = static_cast<unsigned char>(wherey());
}

// Only the adapter's own 80 x 25 mode exists on every front, so no mode is set: what stays of
// the call is what it did to the library, the whole screen as the window and the normal
// attribute. Nor is the screen cleared, which a real mode set would have done.
void textmode(int newmode) {
    (void)newmode;
    conio::start();
    current_window = {0, 0, conio::screen_columns - 1, conio::screen_rows - 1};
    conio::attribute = conio::normal_attribute;
}

// The shapes of the adapter in use: the monochrome cell has 14 scan lines, the colour one 8.
void _setcursortype(int cur_t) {
    conio::start();
    bool mono = pc_video_mode() == 7;
    if (cur_t == _NOCURSOR) {
        set_cursor_shape(0x20, 0);
    } else if (cur_t == _SOLIDCURSOR) {
        set_cursor_shape(0, mono ? 13 : 7);
    } else if (cur_t == _NORMALCURSOR) {
        set_cursor_shape(mono ? 11 : 6, mono ? 12 : 7);
    }
}

}  // extern "C"
