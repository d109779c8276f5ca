// What the console library keeps between calls: the text window, the attributes, the keys held
// back, and the start that every entry point makes first.
#pragma once

#include "console/console.h"
#include "pc/pc_rules.h"

namespace conio {

// The text window, in 0-based screen coordinates, inclusive.
struct text_window {
    i16 left, top, right, bottom;
};

constexpr i16 screen_columns = pc_rules::columns;
constexpr i16 screen_rows = pc_rules::rows;

extern text_window current_window;
extern u8 attribute;         // what the next output is written in
extern u8 normal_attribute;  // the attribute under the cursor at the start (normvideo)
extern int pushed_back;      // the character ungetch holds, or -1
extern int scan_pending;     // the second half of a key without a character, or -1

// The first call selects the toolkit's video segment, reads the normal attribute and hands the
// C library's standard output to the console; later calls do nothing.
void start();
// Back to the state a program starts in, the next call starting again: for the tests, whose fake
// PC powers on anew for every case.
void power_on();

// The cursor in screen coordinates, kept inside the window: output that follows a cursor moved
// elsewhere (by standard output, say) lands at the nearest cell of the window.
void cursor_in_window(i16* x, i16* y);

// Output of bytes at the cursor in the current attribute, clipped to the window and scrolled
// within it: BEL rings, BS steps left without erasing, LF moves down, CR to the left edge.
void write_bytes(const char* bytes, int count);

// Keys of the extended service's standard half: 0 then the scan code for a key without a
// character, a character pushed back by ungetch first.
int next_key();

}  // namespace conio
