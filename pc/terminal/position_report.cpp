// Picking the cursor position report out of the terminal's input.
#include "pc/terminal/position_report.h"

#include <cstring>

// Finds the first complete ESC [ row ; column R, stores it 0-based and closes the bytes around it
// up in place; without one, nothing is changed.
bool take_position_report(unsigned char* bytes, std::size_t* count, int* x, int* y) {
    std::size_t n = *count;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        if (bytes[i] != 0x1B || bytes[i + 1] != '[') continue;
        std::size_t j = i + 2;
        int numbers[2] = {0, 0};
        int field = 0;
        bool digits = false;
        for (; j < n; ++j) {
            unsigned char c = bytes[j];
            if (c >= '0' && c <= '9') {
                // Tested before multiplying, so a number stops at 99999 at most; further digits
                // are still consumed.
                if (numbers[field] < 10000) numbers[field] = numbers[field] * 10 + (c - '0');
                digits = true;
            } else if (c == ';' && field == 0 && digits) {
                // A second semicolon ends the scan, so field stays within numbers.
                field = 1;
                digits = false;
            } else {
                break;
            }
        }
        if (j < n && bytes[j] == 'R' && field == 1 && digits) {
            *y = numbers[0] > 0 ? numbers[0] - 1 : 0;
            *x = numbers[1] > 0 ? numbers[1] - 1 : 0;
            // With i 2, j 7 and n 10, two bytes move down and count becomes 4.
            std::memmove(bytes + i, bytes + j + 1, n - (j + 1));
            *count = n - (j + 1 - i);
            return true;
        }
    }
    return false;
}
