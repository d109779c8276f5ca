// The cursor position report: its form, and picking it out of the terminal's input.
#include "pc/terminal/keys/position_report.h"

#include "pc/terminal/keys/control_sequence.h"

namespace position_report {

namespace {

// Large enough to be off any screen, small enough never to overflow.
constexpr int number_limit = 10000;

}  // namespace

bool read(const unsigned char* parameters, std::size_t length, unsigned char final, int* x,
          int* y) {
    if (final != 'R') return false;
    int numbers[2] = {0, 0};
    int field = 0;
    bool digits = false;
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned char c = parameters[i];
        if (c >= '0' && c <= '9') {
            if (numbers[field] < number_limit) numbers[field] = numbers[field] * 10 + (c - '0');
            digits = true;
        } else if (c == ';' && field == 0 && digits) {
            field = 1;
            digits = false;
        } else {
            return false;
        }
    }
    if (field != 1 || !digits) return false;
    *y = numbers[0] > 0 ? numbers[0] - 1 : 0;
    *x = numbers[1] > 0 ? numbers[1] - 1 : 0;
    return true;
}

}  // namespace position_report
