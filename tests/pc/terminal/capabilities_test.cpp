// The terminal's capabilities as the environment tells them.
#include "pc/terminal/capabilities.h"

#include <gtest/gtest.h>

#include "tests/param_names.h"

namespace {

using terminal_capabilities::colour_mode;

// One row: the environment handed in, then what must come of it. A null pointer stands for an
// unset variable, which is not the same as an empty one. `no_color` comes last with a default so
// that most rows can leave it out.
struct environment_case {
    const char* term;
    const char* colorterm;
    colour_mode colours;
    bool linux_cursor;
    const char* no_color = nullptr;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// `environment_case`. Null strings are tested first because streaming one is undefined.
void PrintTo(const environment_case& c, std::ostream* os) {
    *os << (c.term ? std::string("TERM ") + c.term : std::string("no TERM"));
    if (c.colorterm) *os << " COLORTERM " << c.colorterm;
    // An empty value is spelt out to keep it apart from an unset one: the last row prints as "TERM
    // xterm NO_COLOR empty".
    if (c.no_color) *os << " NO_COLOR " << (*c.no_color ? c.no_color : "empty");
}

class TerminalCapabilities : public ::testing::TestWithParam<environment_case> {};

TEST_P(TerminalCapabilities, ChooseColoursAndCursorForm) {
    const environment_case& c = GetParam();
    // The three strings share a type, so swapping them would still compile.
    const terminal_capabilities::capabilities caps =
        terminal_capabilities::from_environment(c.term, c.colorterm, c.no_color, 0, 0);
    EXPECT_EQ(caps.colours, c.colours);
    // Checked apart from the colours, since NO_COLOR takes those away and leaves the cursor form:
    // "linux" with "yes" is monochrome but still true.
    EXPECT_EQ(caps.linux_cursor, c.linux_cursor);
    // A size the terminal does not report is taken as the whole screen.
    EXPECT_EQ(caps.columns, 80);
    EXPECT_EQ(caps.rows, 25);
}

// Several rows pin down precedence and matching: "linux" outranks COLORTERM, a non-empty NO_COLOR
// outranks both, and "vt100-nav" is monochrome while "vt1000" is not, so a bare prefix test for
// "vt100" would fail.
INSTANTIATE_TEST_SUITE_P(
    Environments, TerminalCapabilities,
    ::testing::Values(
        environment_case{"xterm-256color", nullptr, colour_mode::ansi16, false},
        environment_case{"xterm-256color", "truecolor", colour_mode::truecolor, false},
        environment_case{"xterm-kitty", "24bit", colour_mode::truecolor, false},
        environment_case{"xterm", "yes", colour_mode::ansi16, false},
        environment_case{"linux", nullptr, colour_mode::linux_vt, true},
        environment_case{"linux", "truecolor", colour_mode::linux_vt, true},
        environment_case{nullptr, nullptr, colour_mode::ansi16, false},
        environment_case{"vt100", nullptr, colour_mode::monochrome, false},
        environment_case{"vt220", nullptr, colour_mode::monochrome, false},
        environment_case{"vt100-nav", nullptr, colour_mode::monochrome, false},
        environment_case{"xterm-mono", nullptr, colour_mode::monochrome, false},
        environment_case{"dumb", nullptr, colour_mode::monochrome, false},
        environment_case{"vt1000", nullptr, colour_mode::ansi16, false},
        environment_case{"xterm-256color", "truecolor", colour_mode::monochrome, false, "1"},
        environment_case{"linux", nullptr, colour_mode::monochrome, true, "yes"},
        // An empty NO_COLOR does not count, by the convention.
        environment_case{"xterm", nullptr, colour_mode::ansi16, false, ""}),
    param_names::printed());

}  // namespace
