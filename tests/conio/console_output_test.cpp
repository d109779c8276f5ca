// putch, cputs and cprintf: output at the cursor, clipped to the window and scrolled within it,
// with the console's own line feed, carriage return, backspace and bell.
#include <conio.h>

#include <string>

#include "tests/conio/conio_fixture.h"
#include "tests/param_names.h"

namespace {

// Output written into the window (11, 6)-(20, 8), 10 columns by 3 rows, from (x, y) relative to
// it, over a screen of letters: the window's three rows as they read afterwards, the row just
// outside it (row 9, columns 11-20), and the cursor relative to the window.
struct output_case {
    const char* what;
    int x, y;
    const char* text;
    const char* rows[3];
    int cursor_x, cursor_y;
};

void PrintTo(const output_case& c, std::ostream* os) { *os << c.what; }

const output_case output_cases[] = {
    {"plain text", 1, 1, "Hi", {"Hirstuvwxy", "qrstuvwxyz", "rstuvwxyza"}, 3, 1},
    {"wraps at the window's right edge",
     9,
     1,
     "ABCD",
     {"pqrstuvwAB", "CDstuvwxyz", "rstuvwxyza"},
     3,
     2},
    {"a line feed moves down and keeps the column",
     3,
     1,
     "A\nB",
     {"pqAstuvwxy", "qrsBuvwxyz", "rstuvwxyza"},
     5,
     2},
    {"a carriage return goes to the left edge",
     5,
     2,
     "AB\rC",
     {"pqrstuvwxy", "CrstABwxyz", "rstuvwxyza"},
     2,
     2},
    {"a backspace steps left without erasing",
     5,
     1,
     "AB\b\bC",
     {"pqrsCBvwxy", "qrstuvwxyz", "rstuvwxyza"},
     6,
     1},
    {"a backspace stops at the left edge",
     1,
     1,
     "\b\bX",
     {"Xqrstuvwxy", "qrstuvwxyz", "rstuvwxyza"},
     2,
     1},
    {"a bell prints nothing and does not move",
     1,
     1,
     "A\aB",
     {"ABrstuvwxy", "qrstuvwxyz", "rstuvwxyza"},
     3,
     1},
    {"a line feed on the bottom row scrolls the window",
     1,
     3,
     "A\nB",
     {"qrstuvwxyz", "Astuvwxyza", " B        "},
     3,
     3},
    {"filling the bottom row scrolls once it wraps",
     1,
     3,
     "0123456789X",
     {"qrstuvwxyz", "0123456789", "X         "},
     2,
     3},
};

struct Output : ConioTest, ::testing::WithParamInterface<output_case> {};

TEST_P(Output, LandsInTheWindow) {
    const output_case& c = GetParam();
    fill_screen_with_letters();
    textattr(0x1E);
    window(11, 6, 20, 8);
    gotoxy(c.x, c.y);
    cputs(c.text);
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(screen_text(11, 6 + row, 10), c.rows[row]) << "window row " << row + 1;
    }
    EXPECT_EQ(screen_text(10, 6, 1), std::string(1, letter_at(10, 6))) << "left of the window";
    EXPECT_EQ(screen_text(21, 8, 1), std::string(1, letter_at(21, 8))) << "right of the window";
    EXPECT_EQ(screen_text(11, 9, 10), "stuvwxyzab") << "below the window";
    EXPECT_EQ(screen_text(11, 5, 10), "opqrstuvwx") << "above the window";
    EXPECT_EQ(wherex(), c.cursor_x);
    EXPECT_EQ(wherey(), c.cursor_y);
}

INSTANTIATE_TEST_SUITE_P(Cases, Output, ::testing::ValuesIn(output_cases), param_names::printed());

TEST_F(ConioTest, OutputIsInTheCurrentAttributeAndScrollsInIt) {
    window(1, 1, 5, 2);
    textattr(0x4E);
    cputs("ab");
    textcolor(BLUE);
    putch('c');
    EXPECT_EQ(attr_at(1, 1), 0x4E);
    EXPECT_EQ(attr_at(3, 1), 0x41);
    textattr(0x2F);
    gotoxy(1, 2);
    cputs("\n");  // the scroll blanks the new bottom row in the attribute of the moment
    EXPECT_EQ(attr_at(1, 2), 0x2F);
    EXPECT_EQ(attr_at(6, 2), 0x07) << "outside the window";
}

TEST_F(ConioTest, OutputFromACursorOutsideTheWindowStartsAtItsNearestCell) {
    window(11, 6, 20, 8);
    set_cursor(40, 2);  // right of and above the window
    putch('x');
    EXPECT_EQ(screen_text(20, 6, 1), "x");
}

TEST_F(ConioTest, CprintfFormatsAndKeepsItsLineFeedBare) {
    gotoxy(5, 1);
    int n = cprintf("%d|%-4s|%03x\n%c", -12, "ab", 0x2A, 'Z');
    EXPECT_EQ(n, 14);
    EXPECT_EQ(screen_text(5, 1, 12), "-12|ab  |02a");
    EXPECT_EQ(screen_text(17, 2, 1), "Z") << "the line feed kept the column";
    EXPECT_EQ(fake_pc::console_output(), "") << "nothing goes to standard output";
}

TEST_F(ConioTest, CprintfCutsOutputLongerThanItsBuffer) {
    std::string long_text(600, 'x');
    EXPECT_EQ(cprintf("%s", long_text.c_str()), 511);
    // 511 characters from (0, 0): six full rows and 31 cells of the seventh.
    EXPECT_EQ(cursor_row(), 7);
    EXPECT_EQ(cursor_column(), 32);
}

struct returned_case {
    const char* text;
    int answer;
};

TEST_F(ConioTest, CputsAndPutchAnswerTheirLastCharacter) {
    const returned_case cases[] = {{"abc", 'c'}, {"", 0}, {"\xC4", 0xC4}};
    for (const returned_case& c : cases) EXPECT_EQ(cputs(c.text), c.answer) << c.text;
    EXPECT_EQ(putch(0x1C4), 0xC4);
}

TEST_F(ConioTest, CodePage437BytesReachTheScreenUnchanged) {
    cputs("\xC7\xC4\xB6");  // a frame's line with its tees
    EXPECT_EQ(fake_pc::char_at(0, 0), 0xC7);
    EXPECT_EQ(fake_pc::char_at(1, 0), 0xC4);
    EXPECT_EQ(fake_pc::char_at(2, 0), 0xB6);
}

}  // namespace
