// The cursor position report's form: row and column, each held off any screen when it is larger.
#include "pc/terminal/keys/position_report.h"

namespace position_report {

namespace {

// Large enough to be off any screen, small enough never to overflow.
constexpr unsigned most = 99999;

int zero_based(unsigned n) {
    if (n > most) n = most;
    return n > 0 ? static_cast<int>(n) - 1 : 0;
}

}  // namespace

bool read(const control_sequence::parameters& p, unsigned char final, int* x, int* y) {
    if (final != 'R' || !p.plain() || p.count != 2 || !p.given(0) || !p.given(1)) return false;
    *y = zero_based(p.value(0));
    *x = zero_based(p.value(1));
    return true;
}

}  // namespace position_report
