// How the editor looks on terminals of every kind: the PC's own cursor from the start whatever
// the terminal's was, and attributes without colour where the terminal has none.
#include <vterm.h>

#include <string>

#include "tests/e2e/editor_test.h"
#include "tests/support/key_bytes.h"

namespace {

using namespace editor_screen;

// Each test starts the editor in a terminal session prepared through SessionOptions, types keys
// where needed, and judges the screen model that the session keeps of the output. Waiting on a
// condition comes before the single checks, because the output arrives some time after a key is
// sent.
class TerminalLooks : public EditorTest {};

TEST_F(TerminalLooks, ACursorHiddenBeforeTheStartShowsAsThePcUnderline) {
    SessionOptions options;
    // As `tput civis` and a block cursor would leave the terminal.
    options.shown_before = "\x1b[?25l\x1b[2 q";
    ASSERT_TRUE(start(options));
    ASSERT_TRUE(session().wait_for([](const TerminalScreen& s) { return s.cursor_visible(); }))
        << "the cursor stayed hidden";
    // Visibility alone would not prove the shape: the block set before the start has to be
    // replaced too.
    EXPECT_EQ(session().cursor_shape(), VTERM_PROP_CURSORSHAPE_UNDERLINE);
    EXPECT_EQ(screen().cursor_x(), 11);
    EXPECT_EQ(screen().cursor_y(), 2);
}

struct MonoCase {
    const char* name;
    const char* term;
    const char* no_color;  // empty: not set
};

class MonochromeTerminals : public EditorTest, public ::testing::WithParamInterface<MonoCase> {};

TEST_P(MonochromeTerminals, FieldIsReverseVideoAndBoldWithNoColour) {
    SessionOptions options;
    options.term = GetParam().term;
    // An empty string adds no variable at all, so those cases depend on the terminal type alone.
    if (GetParam().no_color[0])
        options.environment.push_back(std::string("NO_COLOR=") + GetParam().no_color);
    ASSERT_TRUE(start(options));
    session().type(key_bytes::enter);
    ASSERT_TRUE(session().wait_for([](const TerminalScreen& s) {
        return s.cell(11, 2).ch == filled;
    })) << screen().dump();
    // Ten cells are checked: three columns by four rows, less (20, 22) and (20, 23).
    for (int x : {11, 12, 20}) {
        for (int y : {2, 21, 22, 23}) {
            if (y >= 22 && x == 20) continue;
            TermCell cell = screen().cell(x, y);
            SCOPED_TRACE("cell (" + std::to_string(x) + ", " + std::to_string(y) + ")");
            // Standard means no colour was chosen, so even an explicit white on black would fail
            // here.
            EXPECT_EQ(cell.fg.kind, TermColour::standard);
            EXPECT_EQ(cell.bg.kind, TermColour::standard);
            EXPECT_TRUE(cell.reverse);
            EXPECT_TRUE(cell.bold);
            EXPECT_FALSE(cell.underline);
            EXPECT_FALSE(cell.blink);
        }
    }
}

// The last case names a terminal that has colours, so only NO_COLOR can turn them off.
INSTANTIATE_TEST_SUITE_P(Terminals, MonochromeTerminals,
                         ::testing::Values(MonoCase{"Vt100", "vt100", ""},
                                           MonoCase{"Vt220", "vt220", ""},
                                           MonoCase{"XtermMono", "xterm-mono", ""},
                                           MonoCase{"NoColor", "xterm-256color", "1"}),
                         [](const ::testing::TestParamInfo<MonoCase>& info) {
                             // Test names may hold no hyphen, hence a name apart from the terminal
                             // type.
                             return std::string(info.param.name);
                         });

}  // namespace

namespace {

class PlainLocale : public EditorTest {};

TEST_F(PlainLocale, FilledCellsAreTheCheckerboardInSevenBits) {
    SessionOptions options;
    // LC_ALL overrides LANG and the other LC_ variables, whatever the machine running the test has
    // set.
    options.environment.push_back("LC_ALL=C");
    ASSERT_TRUE(start(options));
    session().type(key_bytes::enter);
    // libvterm draws the graphics set's checkerboard as the shade the PC shows.
    ASSERT_TRUE(session().wait_for([](const TerminalScreen& s) {
        return s.cell(11, 2).ch == editor_screen::filled;
    })) << screen().dump();
    EXPECT_EQ(screen().text(10, 22, 17), "X:11( 0) Y: 2( 0)");
    session().type(key_bytes::alt_x);
    ASSERT_TRUE(exits_normally());
    // Checked after the exit, so that what the editor sends while ending counts as well.
    EXPECT_FALSE(session().eight_bit_received());
}

}  // namespace
