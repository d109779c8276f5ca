// An 80 x 24 terminal: the PC's row 24 is not shown, everything the editor draws still is.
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
    // Nothing scrolled the screen: the earlier line and the field are where they were.
    EXPECT_EQ(screen().text(0, 0, 8), "top line");
    EXPECT_TRUE(field_shown(screen())) << screen().dump();
    EXPECT_EQ(screen().cell(11, 3).ch, filled);
    EXPECT_EQ(screen().text(11, 23, 16), "EDIT FILE NO.  0");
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
    EXPECT_NE(
        screen().dump().find("the terminal had too few rows: 1 row of the screen was not shown"),
        std::string::npos)
        << screen().dump();
}

}  // namespace
