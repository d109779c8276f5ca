// gettext, puttext and movetext: screen rectangles as the PC's character and attribute byte
// pairs, row by row, in 1-based screen coordinates (the window plays no part).
#include "conio/conio.h"
#include "conio/conio_state.h"

namespace {

bool on_screen(int left, int top, int right, int bottom) {
    return left >= 1 && top >= 1 && right <= conio::screen_columns &&
           bottom <= conio::screen_rows && left <= right && top <= bottom;
}

}  // namespace

extern "C" {

int gettext(int left, int top, int right, int bottom, void* destin) {
    conio::start();
    if (!on_screen(left, top, right, bottom)) return 0;
    save_rect(static_cast<i16>(left - 1), static_cast<i16>(top - 1), static_cast<i16>(right - 1),
              static_cast<i16>(bottom - 1), static_cast<u8*>(destin));
    return 1;
}

int puttext(int left, int top, int right, int bottom, void* source) {
    conio::start();
    if (!on_screen(left, top, right, bottom)) return 0;
    restore_rect(static_cast<i16>(left - 1), static_cast<i16>(top - 1), static_cast<i16>(right - 1),
                 static_cast<i16>(bottom - 1), static_cast<const u8*>(source));
    return 1;
}

// Through a copy of the whole rectangle, so that a destination overlapping the source gets the
// source as it was. The destination is checked against the room the screen leaves for a
// rectangle of the source's size, so that no far-off corner is ever computed.
int movetext(int left, int top, int right, int bottom, int destleft, int desttop) {
    conio::start();
    if (!on_screen(left, top, right, bottom)) return 0;
    if (destleft < 1 || destleft > conio::screen_columns - (right - left) || desttop < 1 ||
        desttop > conio::screen_rows - (bottom - top)) {
        return 0;
    }
    static u8 copy[conio::screen_columns * conio::screen_rows * 2];
    gettext(left, top, right, bottom, copy);
    puttext(destleft, desttop, destleft + (right - left), desttop + (bottom - top), copy);
    return 1;
}

}  // extern "C"
