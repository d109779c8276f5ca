// The terminal as a shell gets it back, checked in one place for every program under test.
#include "tests/e2e/given_back.h"

#include <ostream>
#include <string>

::testing::AssertionResult same_modes(const termios& before, const termios& now) {
    // From c_cc only VMIN and VTIME are compared, the two that decide when a read in non-canonical
    // mode returns.
    if (now.c_iflag != before.c_iflag || now.c_oflag != before.c_oflag ||
        now.c_lflag != before.c_lflag || now.c_cflag != before.c_cflag ||
        now.c_cc[VMIN] != before.c_cc[VMIN] || now.c_cc[VTIME] != before.c_cc[VTIME]) {
        // std::hex holds for the numbers streamed after it too. The control flags and the c_cc
        // values are compared but not printed, so a message with three equal pairs points to one
        // of those.
        return ::testing::AssertionFailure()
               << std::hex << "modes iflag " << now.c_iflag << " oflag " << now.c_oflag << " lflag "
               << now.c_lflag << " instead of " << before.c_iflag << ' ' << before.c_oflag << ' '
               << before.c_lflag;
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult given_back(const PtySession& pty) {
    ::testing::AssertionResult modes = same_modes(pty.modes_before(), pty.modes_now());
    // The first check that fails ends the function, so its message names one difference even where
    // several exist.
    if (!modes) return modes;
    if (!pty.screen().cursor_visible()) return ::testing::AssertionFailure() << "cursor hidden";
    if (!pty.cursor_style_is_default()) {
        return ::testing::AssertionFailure() << "the cursor style is not the terminal's default";
    }
    std::string why;
    if (!pty.pen_is_default(&why)) return ::testing::AssertionFailure() << "SGR: " << why;
    // 0 is libvterm's VTERM_PROP_MOUSE_NONE.
    if (pty.mouse_reporting() != 0) {
        return ::testing::AssertionFailure()
               << "mouse reporting left on (" << pty.mouse_reporting() << ")";
    }
    return ::testing::AssertionSuccess();
}
