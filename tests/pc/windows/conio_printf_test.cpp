// A conio program's printf, puts and putchar on Windows go through the PC's screen as on a
// terminal: each text at the conio cursor in the order it was called, moving that cursor, a
// line feed as CR LF, in the cells' attribute; conio_printf.exe under Wine shows it.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/pc/windows/windows_run.h"

namespace {

using namespace windows_run;

TEST(ConioPrintfOnWindows, LandsAtTheConioCursorInOrder) {
    const console_dump d = read_dump(plan_directory("conio_printf") + "/printf.dump");
    ASSERT_TRUE(d.read) << "the harness saved no screen";
    struct row {
        int x, y;
        const char* text;
    };
    const row rows[] = {
        {0, 2, "    printf 42 then cputs    "},
        {0, 4, "puts line "},
        {0, 5, "! "},
        {0, 6, "last line "},
        {0, conio_printf_last_row, conio_printf_last_text},
    };
    for (const row& r : rows) {
        const std::string text = r.text;
        EXPECT_EQ(d.text(r.x, r.y, static_cast<int>(text.size())), text) << "row " << r.y;
    }
    // Everything is in the attribute clrscr gave the screen: the teletype keeps a cell's.
    for (int cell = 0; cell < 80 * 25; ++cell) {
        ASSERT_EQ(d.attributes[static_cast<std::size_t>(cell)], 0x1E) << "cell " << cell;
    }
    EXPECT_EQ(d.cursor_x, 12);
    EXPECT_EQ(d.cursor_y, conio_printf_last_row);
    std::ifstream status(plan_directory("conio_printf") + "/printf.status");
    int code = -1;
    status >> code;
    EXPECT_EQ(code, 0);
}

}  // namespace
