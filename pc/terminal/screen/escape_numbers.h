// The numbers in escape sequences: written in decimal with no leading zeros, and what that
// costs in bytes, which the choice between one sequence and another is made by.
#pragma once

#include <string>

namespace renderer {

inline void append_number(std::string& out, int n) {
    char digits[12];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n > 0);
    while (count > 0) out += digits[--count];
}

inline int digit_count(int n) {
    int count = 1;
    while (n >= 10) {
        n /= 10;
        ++count;
    }
    return count;
}

}  // namespace renderer
