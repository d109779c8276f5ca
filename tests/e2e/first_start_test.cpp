// The first start in an empty directory: the blank working file, the empty field drawn over
// whatever the terminal showed before, and nothing else.
#include <string>

#include "tests/e2e/editor_test.h"
#include "tests/e2e/fault_shim_environment.h"
#include "tests/support/key_bytes.h"

namespace {

using namespace editor_screen;

// Row 0 above the field, a line through the field's rows (columns 0-35 of row 2) and text to
// its right; the terminal's cursor ends on row 11.
const char* const earlier_output =
    "earlier output\r\n"
    "\x1b[3;1H0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    "\x1b[11;40Hbeside the field\r\n";

class FirstStart : public EditorTest {};

TEST_F(FirstStart, CreatesBlankWorkingFileAndDrawsEmptyFieldAroundEarlierOutput) {
    SessionOptions options;
    options.shown_before = earlier_output;
    ASSERT_TRUE(start(options));
    ASSERT_TRUE(file_holds("ZOK.BE2", editor_files::blank_working_file()));
    session().settle();

    EXPECT_EQ(dir_.names(), std::vector<std::string>{"ZOK.BE2"});
    for (int y = field_top; y <= field_bottom; ++y)
        for (int x = field_left; x <= field_right; ++x)
            EXPECT_EQ(screen().cell(x, y).ch, U' ') << "(" << x << ", " << y << ")";
    EXPECT_EQ(screen().cursor_x(), 11);
    EXPECT_EQ(screen().cursor_y(), 2);
    EXPECT_TRUE(screen().cursor_visible());

    // What was there before stays, right up to the field's edges; only the field is drawn.
    EXPECT_EQ(screen().text(0, 0, 20), "earlier output      ");
    EXPECT_EQ(screen().text(0, 2, 11), "0123456789A");
    EXPECT_EQ(screen().text(21, 2, 15), "LMNOPQRSTUVWXYZ");
    EXPECT_EQ(shown_attribute(screen().cell(10, 2)), -1);
    EXPECT_EQ(shown_attribute(screen().cell(21, 2)), -1);
    EXPECT_EQ(screen().text(39, 10, 16), "beside the field");

    // No status line before the first key, and no message after a successful creation.
    for (int y = 22; y <= 24; ++y) EXPECT_EQ(screen().text(0, y, 80), std::string(80, ' '));
    EXPECT_EQ(screen().dump().find("File Creation"), std::string::npos) << screen().dump();
}

TEST_F(FirstStart, BlockedArrowsAtTopLeftChangeNothing) {
    ASSERT_TRUE(start());
    session().type(key_bytes::up);
    session().type(key_bytes::left);
    session().settle();
    EXPECT_EQ(screen().text(10, 22, 17), std::string(17, ' '));
    EXPECT_EQ(screen().cursor_x(), 11);
    EXPECT_EQ(screen().cursor_y(), 2);

    // Had either arrow moved the position, Down would not land on (11, 3).
    session().type(key_bytes::down);
    EXPECT_TRUE(shows(10, 22, "X:11( 0) Y: 3( 1)"));
    EXPECT_TRUE(shows(11, 23, "EDIT FILE NO.  0"));
    EXPECT_TRUE(cursor_at(11, 3));
}

// A kernel before 6.10 names a new unnamed file only through /proc: its first way of naming the
// file refused as such a kernel refuses it, the blank working file is made all the same.
TEST_F(FirstStart, TheBlankFileIsNamedThroughProcWhereTheKernelWantsThat) {
    SessionOptions options;
    options.environment = fault_shim_environment(dir_.path(), "rename", "FAULT_ERRNO=ENOENT");
    // Only the first naming fails.
    for (std::string& entry : options.environment) {
        if (entry == "FAULT_NTH=0") entry = "FAULT_NTH=1";
    }
    ASSERT_TRUE(start(options));
    ASSERT_TRUE(file_holds("ZOK.BE2", editor_files::blank_working_file()));
    EXPECT_EQ(dir_.names(), std::vector<std::string>{"ZOK.BE2"});
    session().settle();
    EXPECT_EQ(screen().dump().find("File Creation"), std::string::npos) << screen().dump();
    session().type(key_bytes::alt_x);
    EXPECT_TRUE(exits_normally());
}

// The position query goes unanswered: the start waits only a short while for it, then edits.
TEST_F(FirstStart, WorksOnTerminalThatNeverAnswersPositionQuery) {
    SessionOptions options;
    options.answers_queries = false;
    ASSERT_TRUE(start(options));
    session().type(key_bytes::down);
    session().type(key_bytes::enter);
    EXPECT_TRUE(shows(10, 22, "X:11( 0) Y: 3( 1)"));
    EXPECT_TRUE(session().wait_for([](const TerminalScreen& s) {
        return s.cell(11, 3).ch == filled;
    })) << screen().dump();
    session().type(key_bytes::alt_x);
    EXPECT_TRUE(exits_normally());
}

}  // namespace
