// The console harness itself, proven on a program of the tests' own: the input records it wrote
// reached the program exactly as written (keys pressed and released, right Alt and right Ctrl
// apart, the cursor block's keys, the mouse), and the cells, attributes and cursor the program
// set came back exactly, beside the cells it never wrote.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/pc/windows/windows_run.h"

using namespace windows_run;

namespace {

class KeyEcho : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { dump = read_dump(plan_directory("key_echo") + "/echo.dump"); }
    void SetUp() override { ASSERT_TRUE(dump.read) << "the harness left no screen"; }
    static console_dump dump;
};

console_dump KeyEcho::dump;

TEST_F(KeyEcho, EveryRecordArrivesAsWritten) {
    std::vector<std::string> rows = echoed_rows();
    EXPECT_EQ(dump.text(2, 0, 5), "ready");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        int y = static_cast<int>(i) + 1;
        EXPECT_EQ(dump.text(2, y, static_cast<int>(rows[i].size())), rows[i]) << "row " << y;
    }
}

TEST_F(KeyEcho, CellsAndCursorComeBackExactly) {
    int written_rows = static_cast<int>(echoed_rows().size()) + 1;
    for (int y = 0; y < 25; ++y) {
        for (int x = 0; x < 80; ++x) {
            std::size_t at = static_cast<std::size_t>(y * 80 + x);
            char16_t expected_character = painted_character;
            std::uint16_t expected_attribute = painted_attribute;
            if (y < written_rows) {
                // The mark through the W functions, then the text on its background.
                expected_character = x == 0 ? echo_mark : dump.characters[at];
                expected_attribute = x == 0 ? echo_mark_attribute : echo_text_attribute;
            }
            ASSERT_EQ(dump.characters[at], expected_character) << x << "," << y;
            ASSERT_EQ(dump.attributes[at], expected_attribute) << x << "," << y;
        }
    }
    EXPECT_EQ(dump.cursor_x, 0);
    EXPECT_EQ(dump.cursor_y, written_rows);
    EXPECT_EQ(dump.cursor_size, 100);
    EXPECT_EQ(dump.cursor_visible, 1);
}

TEST_F(KeyEcho, TheProgramsExitStatusIsSeen) {
    std::ifstream in(plan_directory("key_echo") + "/echo.status");
    int status = -1;
    in >> status;
    EXPECT_EQ(status, key_echo_status);
}

}  // namespace
