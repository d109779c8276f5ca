// The frame as the console's cells: only the changed cells the program wrote, in runs; each the
// glyph of its byte and the VGA attribute; the cursor's place and size.
#include "pc/windows/console_cells.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace console_cells;

struct test_frame {
    std::uint8_t page[4000] = {};
    bool written[2000] = {};
    std::uint8_t from[25], to[25];
    shown_frame::frame f = {};
    test_frame() {
        std::memset(from, 80, sizeof from);
        std::memset(to, 0, sizeof to);
        f.page = page;
        f.written = written;
        f.changed_from = from;
        f.changed_to = to;
        f.shape_start = 6;
        f.shape_end = 7;
    }
    void write(int x, int y, std::uint8_t ch, std::uint8_t attr) {
        page[(y * 80 + x) * 2] = ch;
        page[(y * 80 + x) * 2 + 1] = attr;
        written[y * 80 + x] = true;
        if (x < from[y]) from[y] = static_cast<std::uint8_t>(x);
        if (x + 1 > to[y]) to[y] = static_cast<std::uint8_t>(x + 1);
    }
};

TEST(ConsoleCells, GlyphsInUtf16AndTheVgaAttributeWithBlinkAsBrightBackground) {
    EXPECT_EQ(cell_of(0xB1, 0x4F, false).character, 0x2592);
    EXPECT_EQ(cell_of(0x00, 0x07, false).character, 0x0020);
    EXPECT_EQ(cell_of(0x01, 0x07, false).character, 0x263A);
    EXPECT_EQ(cell_of(0xFF, 0x07, false).character, 0x00A0);
    EXPECT_EQ(cell_of('A', 0x9E, false).attributes, 0x9E);  // BACKGROUND_INTENSITY is bit 7
    // The monochrome adapter's reverse, hidden and underlined cells.
    EXPECT_EQ(cell_of('A', 0x70, true).attributes, 0x70);
    EXPECT_EQ(cell_of('A', 0x08, true).attributes, 0x00);
    EXPECT_EQ(cell_of('A', 0x09, true).attributes, 0x0F | underline);
}

TEST(ConsoleCells, OnlyChangedCellsTheProgramWroteInRuns) {
    test_frame t;
    t.write(3, 1, 'a', 0x1F);
    t.write(4, 1, 'b', 0x1F);
    t.write(6, 1, 'c', 0x1F);  // column 5 never written: it keeps what the console showed
    t.write(79, 24, 'z', 0x07);
    run runs[most_runs];
    cell cells[2000];
    const std::size_t n = runs_of(t.f, 80, 25, false, runs, cells);
    ASSERT_EQ(n, 3u);
    EXPECT_EQ(runs[0].x, 3);
    EXPECT_EQ(runs[0].count, 2);
    EXPECT_EQ(runs[1].x, 6);
    EXPECT_EQ(runs[2].y, 24);
    EXPECT_EQ(cells[1 * 80 + 4].character, u'b');
    // A console of 79 x 24 writes none of what it cannot show.
    EXPECT_EQ(runs_of(t.f, 79, 24, false, runs, cells), 2u);
    // Everything again after a resize, but for the cells never written.
    std::memset(t.from, 80, sizeof t.from);
    std::memset(t.to, 0, sizeof t.to);
    EXPECT_EQ(runs_of(t.f, 80, 25, false, runs, cells), 0u);
    EXPECT_EQ(runs_of(t.f, 80, 25, true, runs, cells), 3u);
}

TEST(ConsoleCells, TheCursorsSizeIsItsThicknessAndBit5HidesIt) {
    test_frame t;
    t.f.cursor_x = 79;
    t.f.cursor_y = 24;
    cursor c = cursor_of(t.f, 80, 25);
    EXPECT_EQ(c.x, 79);
    EXPECT_EQ(c.size, 25u);  // the power-on underline, scan lines 6-7 of 8
    EXPECT_TRUE(c.visible);
    t.f.shape_start = 0;
    EXPECT_EQ(cursor_of(t.f, 80, 25).size, 100u);
    t.f.shape_start = 0x20;
    EXPECT_FALSE(cursor_of(t.f, 80, 25).visible);
    t.f.shape_start = 7;
    t.f.shape_end = 6;  // the start below the end shows none, as on the VGA
    EXPECT_FALSE(cursor_of(t.f, 80, 25).visible);
    t.f.shape_start = 12;
    t.f.shape_end = 13;
    t.f.monochrome = true;  // two of the Hercules card's 14 lines
    EXPECT_EQ(cursor_of(t.f, 80, 25).size, 14u);
    // Kept on the part of the screen the console shows.
    c = cursor_of(t.f, 60, 20);
    EXPECT_EQ(c.x, 59);
    EXPECT_EQ(c.y, 19);
}

}  // namespace
