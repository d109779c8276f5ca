// window, gotoxy, wherex, wherey, gettextinfo, textmode and _setcursortype on the fake front.
#include <conio.h>

#include "tests/conio/conio_fixture.h"
#include "tests/param_names.h"

namespace {

// Checks where the text window and the cursor end up after conio calls, reading them back through
// gettextinfo, wherex and wherey as well as from the fake hardware. Three tables drive
// parameterized tests for window, gotoxy and _setcursortype; plain tests cover the text_info
// fields, textmode and a cursor moved from outside conio. Window corners are 1-based screen
// positions, and gotoxy positions are 1-based within the window, so a screen column is the
// window's left + x - 1. The refusal tests first set a state unlike the default, so that a call
// that is ignored can be told from one that resets.
struct window_case {
    const char* what;
    int left, top, right, bottom;
    bool taken;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// window_case; without it a failing case would print as raw bytes.
void PrintTo(const window_case& c, std::ostream* os) { *os << c.what; }

// A rectangle that is not wholly on the 80 x 25 screen, or is turned round, leaves the window
// (and the cursor) as they were.
const window_case window_cases[] = {
    {"the whole screen", 1, 1, 80, 25, true},
    {"one cell", 40, 12, 40, 12, true},
    {"a box", 10, 5, 30, 15, true},
    {"left of the screen", 0, 5, 30, 15, false},
    {"above the screen", 10, 0, 30, 15, false},
    {"past the right edge", 10, 5, 81, 15, false},
    {"past the bottom", 10, 5, 30, 26, false},
    {"right before left", 30, 5, 10, 15, false},
    {"bottom above top", 10, 15, 30, 5, false},
};

struct Window : ConioTest, ::testing::WithParamInterface<window_case> {};

TEST_P(Window, IsTakenOnlyWhenOnTheScreen) {
    const window_case& c = GetParam();
    window(2, 3, 60, 20);
    gotoxy(5, 6);
    window(c.left, c.top, c.right, c.bottom);
    text_info info;
    gettextinfo(&info);
    if (c.taken) {
        EXPECT_EQ(info.winleft, c.left);
        EXPECT_EQ(info.wintop, c.top);
        EXPECT_EQ(info.winright, c.right);
        EXPECT_EQ(info.winbottom, c.bottom);
        EXPECT_EQ(cursor_column(), c.left) << "the cursor goes to the window's top left";
        EXPECT_EQ(cursor_row(), c.top);
    } else {
        EXPECT_EQ(info.winleft, 2);
        EXPECT_EQ(info.wintop, 3);
        EXPECT_EQ(info.winright, 60);
        EXPECT_EQ(info.winbottom, 20);
        // gotoxy(5, 6) in the window at (2, 3) is screen column 2 + 5 - 1 = 6 and row 3 + 6 - 1 =
        // 8.
        EXPECT_EQ(cursor_column(), 6);
        EXPECT_EQ(cursor_row(), 8);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Window, ::testing::ValuesIn(window_cases), param_names::printed());

struct gotoxy_case {
    int x, y;
    bool taken;
};

void PrintTo(const gotoxy_case& c, std::ostream* os) { *os << "x " << c.x << " y " << c.y; }

// Inside a window 21 columns by 11 rows at (10, 5): 1-based, relative to the window.
const gotoxy_case gotoxy_cases[] = {
    {1, 1, true},  {21, 11, true}, {7, 3, true},   {0, 1, false},
    {1, 0, false}, {22, 1, false}, {1, 12, false}, {-5, -5, false},
};

struct Gotoxy : ConioTest, ::testing::WithParamInterface<gotoxy_case> {};

TEST_P(Gotoxy, MovesWithinTheWindowAndIgnoresTheRest) {
    const gotoxy_case& c = GetParam();
    window(10, 5, 30, 15);
    // A valid position that no case uses, so a refused move shows as the cursor still at (2, 2).
    gotoxy(2, 2);
    gotoxy(c.x, c.y);
    int x = c.taken ? c.x : 2, y = c.taken ? c.y : 2;
    EXPECT_EQ(wherex(), x);
    EXPECT_EQ(wherey(), y);
    EXPECT_EQ(cursor_column(), 10 + x - 1) << "the hardware cursor is the position";
    EXPECT_EQ(cursor_row(), 5 + y - 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, Gotoxy, ::testing::ValuesIn(gotoxy_cases), param_names::printed());

TEST_F(ConioTest, WherexFollowsTheCursorThatOthersMove) {
    window(10, 5, 30, 15);
    // Column 14 and row 7 from 0 are 15 and 8 from 1, which gives 15 - 10 + 1 = 6 and 8 - 5 + 1 =
    // 4 in the window. gotoxy is not called, so the answer has to come from the hardware cursor
    // and not from a remembered position.
    set_cursor(14, 7);  // the toolkit's own call, 0-based
    EXPECT_EQ(wherex(), 6);
    EXPECT_EQ(wherey(), 4);
}

TEST_F(ConioTest, GettextinfoTellsTheModeAttributesAndSize) {
    fake_pc::screen()[1] = 0x1E;  // the attribute under the cursor when the program starts
    textcolor(RED);
    window(3, 4, 50, 20);
    gotoxy(7, 2);
    text_info info;
    gettextinfo(&info);
    EXPECT_EQ(info.normattr, 0x1E);
    // textcolor replaces only the foreground: 1Eh keeps its background 1 and takes RED, 4, in
    // place of Eh.
    EXPECT_EQ(info.attribute, 0x14);
    EXPECT_EQ(info.currmode, 3);
    EXPECT_EQ(info.screenwidth, 80);
    EXPECT_EQ(info.screenheight, 25);
    // Relative to the window; on the screen the cursor is at column 9, row 5.
    EXPECT_EQ(info.curx, 7);
    EXPECT_EQ(info.cury, 2);
}

TEST_F(ConioTest, TextmodeResetsWindowAndAttributeButNotTheScreen) {
    fill_screen_with_letters();
    window(3, 4, 50, 20);
    textattr(0x4F);
    textmode(C80);
    text_info info;
    gettextinfo(&info);
    EXPECT_EQ(info.winleft, 1);
    EXPECT_EQ(info.wintop, 1);
    EXPECT_EQ(info.winright, 80);
    EXPECT_EQ(info.winbottom, 25);
    EXPECT_EQ(info.attribute, 0x1E) << "the normal attribute, read at the start";
    EXPECT_EQ(screen_text(1, 1, 3), "abc") << "no mode is set, so nothing is cleared";
}

struct cursor_type_case {
    std::uint8_t mode;
    int type;
    int start, end;
};

void PrintTo(const cursor_type_case& c, std::ostream* os) {
    *os << "mode " << int(c.mode) << " type " << c.type;
}

const cursor_type_case cursor_type_cases[] = {
    {3, _NOCURSOR, 0x20, 0}, {3, _SOLIDCURSOR, 0, 7},  {3, _NORMALCURSOR, 6, 7},
    {7, _NOCURSOR, 0x20, 0}, {7, _SOLIDCURSOR, 0, 13}, {7, _NORMALCURSOR, 11, 12},
};

struct CursorType : ConioTest, ::testing::WithParamInterface<cursor_type_case> {};

TEST_P(CursorType, SetsTheAdaptersShape) {
    const cursor_type_case& c = GetParam();
    // The mode has to be set first, because the same type gives different scan lines in modes 3
    // and 7.
    fake_pc::set_video_mode(c.mode);
    _setcursortype(c.type);
    EXPECT_EQ(fake_pc::cursor_start(), c.start);
    EXPECT_EQ(fake_pc::cursor_end(), c.end);
}

INSTANTIATE_TEST_SUITE_P(Cases, CursorType, ::testing::ValuesIn(cursor_type_cases),
                         param_names::printed());

TEST_F(ConioTest, AnUnknownCursorTypeChangesNothing) {
    _setcursortype(9);
    EXPECT_EQ(fake_pc::cursor_start(), 6);
    EXPECT_EQ(fake_pc::cursor_end(), 7);
}

}  // namespace
