// What a mouse report says, from the button code that every form shares: the low two bits name
// the button (0 left, 1 middle, 2 right, 3 none or a release in the older forms), 4, 8 and 16
// the Shift, Meta and Ctrl keys, 32 a movement, 64 the wheel, 128 the buttons beyond.
#include "pc/terminal/keys/mouse_reports.h"

namespace mouse_reports {

namespace {

constexpr unsigned motion = 32;
constexpr unsigned wheel = 64;
constexpr unsigned extra = 128;

std::uint8_t button_bit(unsigned code) {
    switch (code & 3) {
    case 0:
        return left;
    case 1:
        return middle;
    case 2:
        return right;
    }
    return 0;
}

// The buttons down after a report of code at the 1-based cell (x, y); release: the SGR form's
// 'm', which names the button let go.
bool decode(unsigned code, unsigned x, unsigned y, bool release, std::uint8_t held, report* out) {
    if (x < 1 || y < 1) return false;
    out->x = static_cast<int>(x - 1);
    out->y = static_cast<int>(y - 1);
    out->buttons = held;
    if (code & (wheel | extra)) return true;  // the wheel and the further buttons move nothing held
    if (code & motion) {
        // A movement names a button held (whose press may have gone to another program), or
        // none (3) with any-event tracking.
        out->buttons = (code & 3) == 3 ? 0 : static_cast<std::uint8_t>(held | button_bit(code));
        return true;
    }
    if (release) {
        out->buttons = static_cast<std::uint8_t>(held & ~button_bit(code));
    } else if ((code & 3) == 3) {
        out->buttons = 0;  // the older forms' release, which does not say of which button
    } else {
        out->buttons = static_cast<std::uint8_t>(held | button_bit(code));
    }
    return true;
}

bool three_numbers(const control_sequence::parameters& p) {
    return p.count == 3 && p.intermediate_count == 0 && !p.sub_parameters && p.given(0) &&
           p.given(1) && p.given(2);
}

}  // namespace

bool sgr(const control_sequence::parameters& p, unsigned char final, std::uint8_t held,
         report* out) {
    if (p.marker != '<' || !three_numbers(p) || (final != 'M' && final != 'm')) return false;
    return decode(p.value(0), p.value(1), p.value(2), final == 'm', held, out);
}

bool urxvt(const control_sequence::parameters& p, unsigned char final, std::uint8_t held,
           report* out) {
    if (p.marker != 0 || !three_numbers(p) || final != 'M' || p.value(0) < 32) return false;
    return decode(p.value(0) - 32, p.value(1), p.value(2), false, held, out);
}

bool x10(unsigned char b, unsigned char x, unsigned char y, std::uint8_t held, report* out) {
    if (b < 32 || x < 32 || y < 32) return false;
    return decode(b - 32u, x - 32u, y - 32u, false, held, out);
}

}  // namespace mouse_reports
