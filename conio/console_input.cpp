// getch and the readers built on it: keys through the BIOS's standard keyboard service, a key
// without a character handed over in two reads (0, then its scan code), as DOS gave them.
#include "conio/conio.h"
#include "conio/conio_state.h"
#include "pc/pc.h"

using conio::pushed_back;
using conio::scan_pending;

namespace conio {

int next_key() {
    start();
    int c;
    if (pushed_back >= 0) {
        c = pushed_back;
        pushed_back = -1;
        return c;
    }
    if (scan_pending >= 0) {
        c = scan_pending;
        scan_pending = -1;
        return c;
    }
    // The standard service already gives the grey keys the character 00h instead of E0h.
    std::uint16_t key = pc_read_keystroke();
    if ((key & 0xFF) == 0) {
        scan_pending = key >> 8;
        return 0;
    }
    return key & 0xFF;
}

}  // namespace conio

extern "C" {

int getch(void) { return conio::next_key(); }

// The echo leaves out both halves of a key without a character: they are no text.
int getche(void) {
    bool second_half = pushed_back < 0 && scan_pending >= 0;
    int c = conio::next_key();
    if (c != 0 && !second_half) putch(c);
    return c;
}

int kbhit(void) {
    conio::start();
    if (pushed_back >= 0 || scan_pending >= 0) return 1;
    return pc_keystroke_waiting() ? 1 : 0;
}

int ungetch(int ch) {
    conio::start();
    if (pushed_back >= 0) return -1;
    pushed_back = ch & 0xFF;
    return pushed_back;
}

// The line takes at most str[0] - 1 characters, so that it and its zero fit the str[0] bytes
// from str[2] on; past that each character rings the bell, as DOS's own line input does. A
// size of 0 leaves no room for anything: the call reads no key.
char* cgets(char* str) {
    int limit = static_cast<unsigned char>(str[0]) - 1;
    str[1] = 0;
    if (limit < 0) return str + 2;  // no room even for the zero: nothing is read or written
    int count = 0;
    for (;;) {
        int c = getch();
        if (c == 0) {
            getch();  // the scan code of a key without a character
            continue;
        }
        if (c == '\r') break;
        if (c == '\b') {
            if (count > 0) {
                --count;
                cputs("\b \b");
            }
            continue;
        }
        if (count >= limit) {
            pc_teletype(7);
            continue;
        }
        str[2 + count] = static_cast<char>(c);
        ++count;
        putch(c);
    }
    str[1] = static_cast<char>(count);
    str[2 + count] = 0;
    return str + 2;
}

}  // extern "C"
