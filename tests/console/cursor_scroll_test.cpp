// Cursor shape, hiding and showing, the line editor's shapes, window scrolls and the cleared
// screen, on the fake adapter.
#include <gtest/gtest.h>

#include <cstring>

#include "console/console.h"
#include "pc/fake/fake_pc.h"

namespace {

// Two fixtures reset the fake adapter before each test. This one checks the cursor's start and end
// lines together with the cursor_visible flag, which hide_cursor and show_cursor consult before
// they act and set_edit_cursor leaves alone. The other fills the screen with a pattern in which
// each cell tells its origin, then compares all 2000 cells after a scroll or a clear.
// select_video_segment runs after the reset and before the calls under test.
struct CursorShape : ::testing::Test {
    void SetUp() override {
        fake_pc::reset();  // shape 6-7
        select_video_segment();
        // The flag belongs to the console code and not to the fake adapter, so it is set here to
        // keep one test's hide from reaching the next.
        cursor_visible = 1;
    }
    static void expect_shape(int start, int end) {
        EXPECT_EQ(fake_pc::cursor_start(), start);
        EXPECT_EQ(fake_pc::cursor_end(), end);
    }
};

TEST_F(CursorShape, SetAndGetPassTheLowBytes) {
    // Only 02h and 05h may arrive, since the high bytes 11h and 22h are dropped.
    set_cursor_shape(0x1102, 0x2205);
    expect_shape(0x02, 0x05);
    u8 start = 0, end = 0;
    get_cursor_shape(&start, &end);
    EXPECT_EQ(start, 0x02);
    EXPECT_EQ(end, 0x05);
}

TEST_F(CursorShape, GetCursorReadsThePosition) {
    set_cursor(12, 4);
    u8 x = 0, y = 0;
    get_cursor(&x, &y);
    EXPECT_EQ(x, 12);
    EXPECT_EQ(y, 4);
}

TEST_F(CursorShape, HideTwiceActsOnceAndShowPutsTheShapeBack) {
    hide_cursor();
    // Hiding adds 20h to the start line, 6 to 26h, and keeps the end line.
    expect_shape(0x26, 7);
    EXPECT_EQ(cursor_visible, 0);

    // The second hide must not touch the adapter: a shape set in between survives it.
    set_cursor_shape(2, 5);
    hide_cursor();
    expect_shape(2, 5);

    // Puts the hidden shape back by hand, so that show_cursor has the 20h bit to take away: 26h
    // becomes 6.
    set_cursor_shape(0x26, 7);
    show_cursor();
    expect_shape(6, 7);
    EXPECT_EQ(cursor_visible, 1);
}

TEST_F(CursorShape, FirstShowDoesNothing) {
    // The shape is a hidden one but the flag says visible, and show_cursor goes by the flag, so
    // nothing changes.
    set_cursor_shape(0x26, 7);
    show_cursor();
    expect_shape(0x26, 7);
}

TEST_F(CursorShape, EditCursorShowsTheCursorButLeavesTheFlag) {
    hide_cursor();
    set_edit_cursor(1);
    expect_shape(4, 7);
    EXPECT_EQ(cursor_visible, 0);

    hide_cursor();  // still taken as hidden: does nothing
    expect_shape(4, 7);

    show_cursor();
    hide_cursor();
    expect_shape(0x24, 7);
}

TEST_F(CursorShape, EditCursorShapesByModeAndInsertFlag) {
    struct {
        u8 mode;
        // Any value but zero selects the taller shape: -1 gives 10-13 in mode 7, just as 1 does.
        i16 insert;
        int start, end;
    } const cases[] = {
        {3, 1, 4, 7}, {3, 0, 6, 7},    {7, 1, 10, 13},   {7, 0, 12, 13},
        {1, 1, 4, 7}, {7, -1, 10, 13}, {3, 0x100, 4, 7},  // the whole word is tested, not its low
                                                          // byte
    };
    for (const auto& c : cases) {
        // The shape is picked from the mode, so the mode comes first.
        fake_pc::set_video_mode(c.mode);
        set_edit_cursor(c.insert);
        EXPECT_EQ(fake_pc::cursor_start(), c.start)
            << "mode " << int(c.mode) << " insert " << c.insert;
        EXPECT_EQ(fake_pc::cursor_end(), c.end) << "mode " << int(c.mode) << " insert " << c.insert;
    }
}

// Each cell's character names its row and its attribute its column, so a moved row shows.
void fill_pattern() {
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 80; ++x) {
            // Characters run from 'A' to 'Y' and attributes from 40h to 8Fh. No cell starts as a
            // space or with attribute 1Fh or 7, so a blanked cell cannot be mistaken for an old
            // one.
            fake_pc::screen()[(y * 80 + x) * 2] = static_cast<std::uint8_t>('A' + y);
            fake_pc::screen()[(y * 80 + x) * 2 + 1] = static_cast<std::uint8_t>(0x40 + x);
        }
}

struct Scrolling : ::testing::Test {
    void SetUp() override {
        fake_pc::reset();
        select_video_segment();
        fill_pattern();
    }
};

TEST_F(Scrolling, WindowMovesInsideItsColumns) {
    // The window is columns 10-14, rows 5-8; blanked rows take attribute 1Fh.
    struct {
        bool up;
        // Zero blanks the whole window, as does a count equal to its four rows.
        i16 lines;
        // Scrolling up by one brings rows 6, 7, 8 into 5, 6, 7 and blanks row 8. A count of 103h
        // acts as 3, which leaves only old row 8, now at the top.
        int source[4];  // the row each window row comes from; -1 blank
    } const cases[] = {
        {true, 0, {-1, -1, -1, -1}}, {false, 0, {-1, -1, -1, -1}},
        {true, 1, {6, 7, 8, -1}},    {false, 1, {-1, 5, 6, 7}},
        {true, 4, {-1, -1, -1, -1}}, {true, 0x103, {8, -1, -1, -1}},  // only AL = 3 is passed
    };
    for (const auto& c : cases) {
        // Rebuilds the pattern, since each case's sources refer to an unscrolled screen.
        SetUp();
        if (c.up)
            scroll_up(10, 5, 14, 8, c.lines, 0x11F);
        else
            scroll_down(10, 5, 14, 8, c.lines, 0x11F);
        for (int y = 0; y < 25; ++y)
            for (int x = 0; x < 80; ++x) {
                bool inside = x >= 10 && x <= 14 && y >= 5 && y <= 8;
                // A cell outside the window must come from its own row, so the check covers the
                // whole screen and catches spills to any side.
                int from = inside ? c.source[y - 5] : y;
                int want_char = from < 0 ? ' ' : 'A' + from;
                int want_attr = from < 0 ? 0x1F : 0x40 + x;
                // ASSERT ends the test at the first wrong cell instead of reporting up to 2000 of
                // them.
                ASSERT_EQ(fake_pc::char_at(x, y), want_char)
                    << (c.up ? "up " : "down ") << c.lines << " at " << x << "," << y;
                ASSERT_EQ(fake_pc::attr_at(x, y), want_attr)
                    << (c.up ? "up " : "down ") << c.lines << " at " << x << "," << y;
            }
    }
}

TEST_F(Scrolling, WindowReachingOffTheScreenKeepsToTheScreen) {
    // Only columns 70-79 of rows 20-24 may be blanked. If column 80 and beyond wrapped, the starts
    // of later rows would be lost.
    scroll_up(70, 20, 90, 30, 0, 0x1F);
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 80; ++x) {
            bool inside = x >= 70 && y >= 20;
            ASSERT_EQ(fake_pc::char_at(x, y), inside ? ' ' : 'A' + y) << x << "," << y;
        }
}

TEST_F(Scrolling, ClearScreenBlanksEveryCellAndHomesTheCursor) {
    // Moves the cursor off the corner, so that homing can be seen.
    set_cursor(33, 17);
    clear_screen();
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 80; ++x) {
            ASSERT_EQ(fake_pc::char_at(x, y), ' ') << x << "," << y;
            // Attribute 7 does not occur in the pattern, so each cell must have been written.
            ASSERT_EQ(fake_pc::attr_at(x, y), 7) << x << "," << y;
        }
    EXPECT_EQ(fake_pc::cursor_x(), 0);
    EXPECT_EQ(fake_pc::cursor_y(), 0);
}

}  // namespace
