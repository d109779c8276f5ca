// putch, cputs and cprintf: bytes written straight into the text window at the cursor, as Turbo
// C's direct video output did. Unlike standard output, a line feed here is only a line feed.
#include <cstdarg>
#include <cstdio>

#include "conio/conio.h"
#include "conio/conio_state.h"
#include "pc/pc.h"

namespace conio {

void write_bytes(const char* bytes, int count) {
    start();
    i16 x, y;
    cursor_in_window(&x, &y);
    for (int i = 0; i < count; ++i) {
        u8 c = static_cast<u8>(bytes[i]);
        switch (c) {
        case 7:
            pc_teletype(7);  // the BIOS rings and leaves the cursor and the screen alone
            break;
        case 8:
            if (x > current_window.left) --x;
            break;
        case 10:
            ++y;
            break;
        case 13:
            x = current_window.left;
            break;
        default:
            put_cell(x, y, c, attribute);
            ++x;
        }
        if (x > current_window.right) {
            x = current_window.left;
            ++y;
        }
        if (y > current_window.bottom) {
            scroll_up(current_window.left, current_window.top, current_window.right,
                      current_window.bottom, 1, attribute);
            y = current_window.bottom;
        }
    }
    set_cursor(x, y);
}

}  // namespace conio

extern "C" {

int putch(int c) {
    char byte = static_cast<char>(c);
    conio::write_bytes(&byte, 1);
    return c & 0xFF;
}

// Answers the last character written, as Turbo C's does (0 for an empty string).
int cputs(const char* str) {
    int count = 0;
    while (str[count] != 0) ++count;
    conio::write_bytes(str, count);
    return count > 0 ? static_cast<unsigned char>(str[count - 1]) : 0;
}

// Formatted by the C library's vsnprintf, so that an old program's floating point still shows on
// Linux; on DOS that is the runtime's, the formatter behind printf_at, which has none.
int cprintf(const char* format, ...) {
    char buffer[512];
    va_list args;
    va_start(args, format);
    int length = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (length < 0) return length;
    if (length > static_cast<int>(sizeof buffer) - 1) length = sizeof buffer - 1;
    conio::write_bytes(buffer, length);
    return length;
}

}  // extern "C"
