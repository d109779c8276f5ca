// clrscr, clreol, insline and delline: only the window changes, blanked in the current attribute.
#include <conio.h>

#include <string>

#include "tests/conio/conio_fixture.h"
#include "tests/param_names.h"

namespace {

// The window (11, 6)-(20, 8) over a screen of letters, the cursor at (4, 2) of it, attribute
// 4Fh: the window's rows afterwards, and where the cursor is relative to the window.
struct lines_case {
    const char* what;
    void (*call)();
    // Ten characters each, the full width of columns 11 to 20.
    const char* rows[3];
    int cursor_x, cursor_y;
};

void PrintTo(const lines_case& c, std::ostream* os) { *os << c.what; }

// Before the call the rows read "pqrstuvwxy", "qrstuvwxyz" and "rstuvwxyza". With the cursor on
// row 2, insline moves the old row 2 down to row 3 and loses the old row 3, while delline moves
// the old row 3 up to row 2. Both leave the cursor where it was.
const lines_case lines_cases[] = {
    {"clrscr blanks the window and goes home",
     clrscr,
     {"          ", "          ", "          "},
     1,
     1},
    {"clreol blanks from the cursor to the right edge",
     clreol,
     {"pqrstuvwxy", "qrs       ", "rstuvwxyza"},
     4,
     2},
    {"insline opens a row and pushes the bottom one out",
     insline,
     {"pqrstuvwxy", "          ", "qrstuvwxyz"},
     4,
     2},
    {"delline closes the row and pulls a blank one in",
     delline,
     {"pqrstuvwxy", "rstuvwxyza", "          "},
     4,
     2},
};

struct Lines : ConioTest, ::testing::WithParamInterface<lines_case> {};

TEST_P(Lines, ChangeOnlyTheWindow) {
    const lines_case& c = GetParam();
    fill_screen_with_letters();
    window(11, 6, 20, 8);
    gotoxy(4, 2);
    textattr(0x4F);
    c.call();
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(screen_text(11, 6 + row, 10), c.rows[row]) << "window row " << row + 1;
        for (int x = 11; x <= 20; ++x) {
            // The pattern has letters only, so a space marks a cell that the call has blanked.
            // char_at counts from 0, hence the - 1 on both coordinates.
            if (fake_pc::char_at(x - 1, 6 + row - 1) == ' ') {
                EXPECT_EQ(attr_at(x, 6 + row), 0x4F) << "blanked in the attribute of the moment";
            }
        }
    }
    // Row 7 is the cursor's row, which all four calls change, so a blank or shift running past
    // either edge would show here.
    EXPECT_EQ(screen_text(10, 7, 1), std::string(1, letter_at(10, 7))) << "left of the window";
    EXPECT_EQ(screen_text(21, 7, 1), std::string(1, letter_at(21, 7))) << "right of the window";
    // If insline pushed its bottom row out of the window instead of dropping it, this row would
    // read "rstuvwxyza".
    EXPECT_EQ(screen_text(11, 9, 10), "stuvwxyzab") << "below the window";
    EXPECT_EQ(screen_text(11, 5, 10), "opqrstuvwx") << "above the window";
    EXPECT_EQ(wherex(), c.cursor_x);
    EXPECT_EQ(wherey(), c.cursor_y);
}

INSTANTIATE_TEST_SUITE_P(Cases, Lines, ::testing::ValuesIn(lines_cases), param_names::printed());

TEST_F(ConioTest, ClrscrOfTheWholeScreenUsesTheAttributeToo) {
    fill_screen_with_letters();
    textbackground(BLUE);
    clrscr();
    EXPECT_EQ(screen_text(1, 1, 80), std::string(80, ' '));
    EXPECT_EQ(screen_text(1, 25, 80), std::string(80, ' '));
    EXPECT_EQ(attr_at(80, 25), 0x1E) << "the normal attribute 1Eh with a blue background";
}

}  // namespace
