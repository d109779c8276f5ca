// A whole editing session through the keys a terminal sends: moving, toggling, switching boards,
// and every file operation, each checked on screen and on disk.
#include <string>

#include "tests/e2e/editor_test.h"
#include "tests/support/key_bytes.h"

namespace {

using namespace editor_screen;
using editor_files::cell_offset;

class EditingSession : public EditorTest {
  protected:
    ::testing::AssertionResult cell_shows(int x, int y, char32_t ch) {
        if (session().wait_for([&](const TerminalScreen& s) {
                TermCell cell = s.cell(x, y);
                return cell.ch == ch && shown_attribute(cell) == editor_attribute;
            }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "(" << x << ", " << y << ") does not show U+" << std::hex
               << static_cast<unsigned>(ch) << " in attribute 31:\n"
               << screen().dump();
    }

    static std::string board_file(const std::string& working, int board) {
        return working.substr(cell_offset(board, 0, 0), 200);
    }
};

TEST_F(EditingSession, TogglesSwitchesBoardsSavesExportsViewsPacksAndExits) {
    ASSERT_TRUE(start());

    session().type(key_bytes::down);
    session().type(key_bytes::right);
    ASSERT_TRUE(shows(10, 22, "X:12( 1) Y: 3( 1)"));
    ASSERT_TRUE(shows(11, 23, "EDIT FILE NO.  0"));
    ASSERT_TRUE(cursor_at(12, 3));

    session().type(key_bytes::enter);
    ASSERT_TRUE(cell_shows(12, 3, filled));
    EXPECT_TRUE(cursor_at(12, 3));

    // Board 7: drawn empty, the position kept; its cells are stored as 8.
    session().type(key_bytes::f3);
    session().type("7");
    ASSERT_TRUE(shows(11, 23, "EDIT FILE NO.  7"));
    EXPECT_TRUE(cell_shows(12, 3, U' '));
    session().type(key_bytes::down);
    session().type(key_bytes::enter);
    ASSERT_TRUE(shows(10, 22, "X:12( 1) Y: 4( 2)"));
    ASSERT_TRUE(cell_shows(12, 4, filled));

    std::string saved = editor_files::blank_working_file();
    saved[cell_offset(0, 1, 1)] = 1;
    saved[cell_offset(7, 1, 2)] = 8;
    session().type(key_bytes::f2);
    ASSERT_TRUE(file_holds("ZOK.BE2", saved));

    session().type(key_bytes::f8);
    ASSERT_TRUE(file_sized("ZOK9.BED", 200));
    for (int n = 0; n <= 9; ++n) {
        std::string name = "ZOK" + std::to_string(n) + ".BED";
        EXPECT_TRUE(file_holds(name, board_file(saved, n))) << name;
    }

    // Emptied in memory only: F7 shows board file 7, which still has the cell filled.
    session().type(key_bytes::enter);
    ASSERT_TRUE(cell_shows(12, 4, U' '));
    session().type(key_bytes::f7);
    ASSERT_TRUE(cell_shows(12, 4, filled));
    EXPECT_TRUE(shows(11, 23, "EDIT FILE NO.  7"));

    // Back on board 0, its cell still filled and the other one empty.
    session().type(key_bytes::f3);
    session().type("0");
    ASSERT_TRUE(shows(11, 23, "EDIT FILE NO.  0"));
    EXPECT_TRUE(cell_shows(12, 3, filled));
    EXPECT_TRUE(cell_shows(12, 4, U' '));

    // The pack is gathered from the board files, so it equals what was saved.
    session().type(key_bytes::f10);
    EXPECT_TRUE(file_holds("ZOK.BED", saved));

    session().type(key_bytes::right);
    session().type(key_bytes::alt_x);
    ASSERT_TRUE(exits_normally());
    // The field and the status lines stay; the edit after the save was not saved.
    EXPECT_EQ(screen().text(10, 22, 17), "X:13( 2) Y: 4( 2)");
    EXPECT_EQ(screen().text(11, 23, 16), "EDIT FILE NO.  0");
    EXPECT_EQ(screen().cell(12, 3).ch, filled);
    EXPECT_TRUE(file_holds("ZOK.BE2", saved));
    EXPECT_EQ(dir_.names().size(), 12u);
}

}  // namespace
