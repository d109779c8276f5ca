// An 80 x 24 terminal: the PC's row 24 is not shown, everything the editor draws still is; at
// exit the screen scrolls once to give the shell a line below it.
#include <string>

#include "tests/e2e/editor_test.h"
#include "tests/support/key_bytes.h"

namespace {

using namespace editor_screen;

class ShortTerminal : public EditorTest {};

TEST_F(ShortTerminal, ShowsFieldAndStatusLinesAndStillEdits) {
    SessionOptions options;
    options.rows = 24;
    options.shown_before = "top line\r\n";
    ASSERT_TRUE(start(options));

    session().type(key_bytes::down);
    session().type(key_bytes::enter);
    ASSERT_TRUE(shows(10, 22, "X:11( 0) Y: 3( 1)"));
    ASSERT_TRUE(shows(11, 23, "EDIT FILE NO.  0"));
    EXPECT_TRUE(session().wait_for([](const TerminalScreen& s) {
        return s.cell(11, 3).ch == filled;
    })) << screen().dump();

    std::string saved = editor_files::blank_working_file();
    saved[editor_files::cell_offset(0, 0, 1)] = 1;
    session().type(key_bytes::f2);
    EXPECT_TRUE(file_holds("ZOK.BE2", saved));

    session().type(key_bytes::alt_x);
    ASSERT_TRUE(exits_normally());
    // The shell's line goes below the editor's last row, which is the terminal's last: the
    // screen scrolled once, the field and status lines a row up and whole, the earlier line gone
    // above, the cursor at the start of the empty last row.
    EXPECT_EQ(screen().cursor_x(), 0);
    EXPECT_EQ(screen().cursor_y(), 23);
    EXPECT_EQ(screen().text(0, 23, 80), std::string(80, ' '));
    for (int y = field_top - 1; y <= field_bottom - 1; ++y)
        for (int x = field_left; x <= field_right; ++x)
            EXPECT_EQ(shown_attribute(screen().cell(x, y)), editor_attribute)
                << "(" << x << ", " << y << ")\n"
                << screen().dump();
    EXPECT_EQ(screen().cell(11, 2).ch, filled);
    EXPECT_EQ(screen().text(11, 22, 16), "EDIT FILE NO.  0");
    // Row 24 held nothing of the program's: no word about rows not shown.
    EXPECT_EQ(screen().dump().find("too few rows"), std::string::npos) << screen().dump();
}

TEST_F(ShortTerminal, RowsNotShownAreToldOnStandardErrorAtExit) {
    // A 24-row terminal less the status bar of tmux: the editor's second status line is lost.
    SessionOptions options;
    options.rows = 23;
    ASSERT_TRUE(start(options));
    session().type(key_bytes::alt_x);
    ASSERT_TRUE(exits_normally());
    // Right below the lowest row shown, the first status line, with no blank line between: the
    // way back already put the cursor at the start of that row.
    const std::string message = "zokedit: the terminal had too few rows: 1 row of the screen was "
                                "not shown";
    int status_row = -1;
    for (int y = 0; y < 23; ++y)
        if (screen().text(10, y, 17) == "X:11( 0) Y: 2( 0)") status_row = y;
    ASSERT_GE(status_row, 0) << screen().dump();
    ASSERT_LT(status_row, 22) << screen().dump();
    EXPECT_EQ(screen().text(0, status_row + 1, static_cast<int>(message.size())), message)
        << screen().dump();
}

}  // namespace
