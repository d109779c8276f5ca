// The editor's attribute 31 (bright white on blue) as each kind of terminal is sent it: sixteen
// ANSI colours, the VGA palette in 24-bit colour, or the Linux console's eight colours with bold
// for the bright ones.
#include <ostream>
#include <string>
#include <utility>

#include "tests/e2e/editor_test.h"
#include "tests/support/key_bytes.h"

namespace {

using namespace editor_screen;

struct ColourCase {
    const char* name;
    const char* term;
    const char* colorterm;
    TermColour::Kind kind;
    int fg_colour;  // as a PC colour, before bold makes it bright
    bool bold;      // checked only where bold carries the brightness
};

void PrintTo(const ColourCase& c, std::ostream* out) { *out << c.name; }

class ColourModes : public EditorTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(ColourModes, FieldAndStatusLinesShowBrightWhiteOnBlue) {
    const ColourCase& c = GetParam();
    SessionOptions options;
    options.term = c.term;
    options.colorterm = c.colorterm;
    ASSERT_TRUE(start(options));
    session().type(key_bytes::down);
    session().type(key_bytes::enter);
    ASSERT_TRUE(shows(10, 22, "X:11( 0) Y: 3( 1)"));
    ASSERT_TRUE(session().wait_for([](const TerminalScreen& s) {
        return s.cell(11, 3).ch == filled;
    })) << screen().dump();

    for (auto [x, y] : {std::pair{11, 2}, std::pair{11, 3}, std::pair{20, 21}, std::pair{10, 22},
                        std::pair{26, 23}}) {
        TermCell cell = screen().cell(x, y);
        SCOPED_TRACE("cell (" + std::to_string(x) + ", " + std::to_string(y) + ")");
        EXPECT_EQ(cell.fg.kind, c.kind);
        EXPECT_EQ(cell.bg.kind, c.kind);
        EXPECT_EQ(pc_colour(cell.fg), c.fg_colour);
        EXPECT_EQ(pc_colour(cell.bg), 1);
        if (c.bold) {
            EXPECT_TRUE(cell.bold);
        }
        EXPECT_FALSE(cell.blink);
        EXPECT_EQ(shown_attribute(cell), editor_attribute);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, ColourModes,
    ::testing::Values(
        ColourCase{"Ansi16", "xterm-256color", "", TermColour::indexed, 15, false},
        ColourCase{"Truecolor", "xterm-256color", "truecolor", TermColour::rgb, 15, false},
        ColourCase{"Colour24bit", "xterm-256color", "24bit", TermColour::rgb, 15, false},
        ColourCase{"LinuxConsole", "linux", "", TermColour::indexed, 7, true}),
    [](const ::testing::TestParamInfo<ColourCase>& info) { return std::string(info.param.name); });

}  // namespace
