// At every ending on the terminal, the terminal's cursor goes to the start of the row below the
// lowest row the program drew (the terminal scrolls once when that row is its last), so that the
// shell's prompt comes below the board and not over it; no cell changes. Where the terminal tells
// that it takes a cursor colour (OSC 12), the cursor has the colour of the foreground of the cell
// under it, as on the PC, and the terminal's own comes back at the end (OSC 112).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <string>

#include "tests/e2e/editor_test.h"
#include "tests/support/key_bytes.h"

namespace {

using namespace editor_screen;

const char* const earlier_output = "earlier output\r\n";

struct ending {
    const char* name;
    int rows;
    int signal;       // 0: Alt-X
    int field_shift;  // rows the screen scrolled
};

const ending endings[] = {
    {"alt_x", 25, 0, 0},          // status lines on rows 22 and 23: the shell's line is 24
    {"sigterm", 25, SIGTERM, 0},  // the same, by the signal's way back
    {"sighup", 25, SIGHUP, 0},
    {"alt_x_24_rows", 24, 0, 1},  // the last row drawn is the terminal's last: one scroll
    {"sigterm_24_rows", 24, SIGTERM, 1},
};

class ExitCursor : public EditorTest, public ::testing::WithParamInterface<ending> {};

TEST_P(ExitCursor, GoesBelowTheLowestRowDrawn) {
    const ending& e = GetParam();
    SessionOptions options;
    options.rows = e.rows;
    options.shown_before = earlier_output;
    ASSERT_TRUE(start(options));
    session().type(key_bytes::down);
    session().type(key_bytes::enter);
    ASSERT_TRUE(shows(11, 23, "EDIT FILE NO.  0"));
    ASSERT_TRUE(
        session().wait_for([](const TerminalScreen& s) { return s.cell(11, 3).ch == filled; }));
    if (e.signal == 0) {
        session().type(key_bytes::alt_x);
        ASSERT_TRUE(exits_normally());
    } else {
        session().settle();
        session().signal(e.signal);
        ASSERT_TRUE(session().wait_exit());
        session().settle();
    }
    int expected_row = e.rows == 25 ? 24 : 23;
    EXPECT_EQ(screen().cursor_x(), 0) << screen().dump();
    EXPECT_EQ(screen().cursor_y(), expected_row) << screen().dump();
    // No cell changed: the field, the drawn cell, the status lines and what was there before.
    const int up = e.field_shift;
    EXPECT_EQ(screen().cell(11, 3 - up).ch, filled) << screen().dump();
    EXPECT_EQ(screen().text(10, 22 - up, 17), "X:11( 0) Y: 3( 1)");
    EXPECT_EQ(screen().text(11, 23 - up, 16), "EDIT FILE NO.  0");
    for (int y = field_top - up; y <= field_bottom - up; ++y)
        EXPECT_EQ(shown_attribute(screen().cell(field_left, y)), editor_attribute) << y;
    if (up == 0) {
        EXPECT_EQ(screen().text(0, 0, 14), "earlier output");
    }
    EXPECT_EQ(screen().text(0, expected_row, 80), std::string(80, ' '));
}

INSTANTIATE_TEST_SUITE_P(Endings, ExitCursor, ::testing::ValuesIn(endings),
                         [](const ::testing::TestParamInfo<ending>& info) {
                             return std::string(info.param.name);
                         });

// Ended before the first key, when only the field is drawn: the shell's line comes right below it.
TEST_F(ExitCursor, BelowTheFieldWhenNothingElseWasDrawn) {
    ASSERT_TRUE(start());
    session().settle();
    session().signal(SIGTERM);
    ASSERT_TRUE(session().wait_exit());
    session().settle();
    EXPECT_EQ(screen().cursor_x(), 0);
    EXPECT_EQ(screen().cursor_y(), field_bottom + 1);
}

class CursorColour : public EditorTest {};

// The terminal answers the question for its cursor colour, as xterm does.
TEST_F(CursorColour, FollowsTheForegroundUnderTheCursorAndIsGivenBack) {
    SessionOptions options;
    options.answers.emplace_back("\x1b]12;?\x07", "\x1b]12;rgb:0000/0000/0000\x07");
    ASSERT_TRUE(start(options));
    // The field is bright white on blue: the cursor is white there.
    EXPECT_TRUE(session().wait_for([&](const TerminalScreen&) {
        return session().output().find("\x1b]12;#ffffff\x07") != std::string::npos;
    })) << ::testing::PrintToString(session().output());
    session().type(key_bytes::alt_x);
    ASSERT_TRUE(exits_normally());
    const std::string& out = session().output();
    std::size_t last_set = out.rfind("\x1b]12;#");
    std::size_t given_back = out.rfind("\x1b]112\x07");
    ASSERT_NE(given_back, std::string::npos) << ::testing::PrintToString(out);
    EXPECT_GT(given_back, last_set);
    // Sent when it changes only: one colour for the whole session over the field.
    EXPECT_EQ(out.find("\x1b]12;#"), last_set);
}

// A terminal that does not answer is never sent a cursor colour (it might show it as text).
TEST_F(CursorColour, NotSentWhereTheTerminalDoesNotAnswer) {
    ASSERT_TRUE(start());
    session().type(key_bytes::alt_x);
    ASSERT_TRUE(exits_normally());
    EXPECT_EQ(session().output().find("\x1b]12;#"), std::string::npos);
    EXPECT_EQ(session().output().find("\x1b]112"), std::string::npos);
}

// The Linux console would print the question: it is not asked there.
TEST_F(CursorColour, NotAskedOnTheLinuxConsole) {
    SessionOptions options;
    options.term = "linux";
    ASSERT_TRUE(start(options));
    session().type(key_bytes::alt_x);
    ASSERT_TRUE(exits_normally());
    EXPECT_EQ(session().output().find("\x1b]12"), std::string::npos);
}

}  // namespace
