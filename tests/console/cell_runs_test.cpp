// Cell runs and screen rectangles on the fake screen: runs of cells and attributes, their wrap
// past column 79, and rectangles copied out and back.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "console/console.h"
#include "pc/fake/fake_pc.h"
#include "tests/console/patterned_screen.h"

namespace {

using CellRuns = PatternedScreen;

// Names the function to call, so that a table row can hold it as data.
enum class run { fill_row, fill_column, paint_row, paint_column };

// Character '#' and attribute 1Fh are fixed, and the checks below rely on both. The paint
// functions take no character.
void do_run(run kind, i16 x, i16 y, i16 count) {
    switch (kind) {
    case run::fill_row:
        fill_row(x, y, '#', 0x1F, count);
        break;
    case run::fill_column:
        fill_column(x, y, '#', 0x1F, count);
        break;
    case run::paint_row:
        paint_row(x, y, 0x1F, count);
        break;
    case run::paint_column:
        paint_column(x, y, 0x1F, count);
        break;
    }
}

TEST_F(CellRuns, CountOfZeroOrBelowChangesNothing) {
    for (run kind : {run::fill_row, run::fill_column, run::paint_row, run::paint_column}) {
        // -32768 is the edge case: an i16 cannot hold its negation, and read as unsigned it would
        // be a run of 32768 cells.
        for (i16 count : {0, -3, -32768}) {
            do_run(kind, 10, 10, count);
            EXPECT_TRUE(changed_cells().empty())
                << "run " << static_cast<int>(kind) << " count " << count;
        }
    }
}

struct run_case {
    run kind;
    i16 x, y, count;
    cell_list cells;  // in screen order: row by row, left to right
};

TEST_F(CellRuns, RunsWriteExactlyTheirCells) {
    // Cells are counted along the page. (-1, 1) is cell 80 - 1 = 79, the last of row 0, and the
    // next is (0, 1). From (78, 24) only cells 1998 and 1999 are left of the 2000, so three of the
    // five are dropped. A column run ends at row 24 in the same way.
    const run_case cases[] = {
        {run::fill_row, 78, 3, 4, {{78, 3}, {79, 3}, {0, 4}, {1, 4}}},  // wraps to the next row
        {run::fill_column, 5, 20, 3, {{5, 20}, {5, 21}, {5, 22}}},
        {run::paint_row, 79, 0, 2, {{79, 0}, {0, 1}}},
        {run::paint_column, 0, 23, 2, {{0, 23}, {0, 24}}},
        {run::fill_row, -1, 1, 2, {{79, 0}, {0, 1}}},      // x = -1 is the end of the row above
        {run::fill_row, 78, 24, 5, {{78, 24}, {79, 24}}},  // the rest falls off the page
        {run::fill_column, 3, 23, 4, {{3, 23}, {3, 24}}},
    };
    for (const run_case& c : cases) {
        // Called by hand to put the pattern back, or the cells changed by the case before would be
        // counted again.
        SetUp();
        do_run(c.kind, c.x, c.y, c.count);
        cell_list got = changed_cells();
        const cell_list& want = c.cells;
        EXPECT_EQ(got, want) << "run " << static_cast<int>(c.kind) << " at " << c.x << "," << c.y;
        // Paint runs change attributes only, so the old character must still be there.
        bool paints = c.kind == run::paint_row || c.kind == run::paint_column;
        for (auto [x, y] : want) {
            EXPECT_EQ(fake_pc::char_at(x, y), paints ? old_char(x, y) : '#') << x << "," << y;
            EXPECT_EQ(fake_pc::attr_at(x, y), 0x1F) << x << "," << y;
        }
    }
}

TEST_F(CellRuns, OnlyTheLowByteOfCharacterAndAttributeIsWritten) {
    // 1241h is written as 41h and 3417h as 17h. In the next call 129Fh becomes 9Fh.
    fill_row(2, 2, 0x1241, 0x3417, 1);
    put_attr(3, 2, 0x129F);
    EXPECT_EQ(fake_pc::char_at(2, 2), 0x41);
    EXPECT_EQ(fake_pc::attr_at(2, 2), 0x17);
    EXPECT_EQ(fake_pc::attr_at(3, 2), 0x9F);
}

TEST_F(CellRuns, PutAttrChangesOneAttributeByteOnly) {
    put_attr(40, 12, 0x1F);
    EXPECT_EQ(changed_cells(), (cell_list{{40, 12}}));
    // The cell is listed as changed although its character is the old one, so the attribute alone
    // made the difference.
    EXPECT_EQ(fake_pc::char_at(40, 12), old_char(40, 12));
    EXPECT_EQ(fake_pc::attr_at(40, 12), 0x1F);
}

TEST_F(CellRuns, GetCellReadsBackBytesWithAZeroHighByte) {
    put_cell(7, 9, 65, 31);
    // -1 sets all the bits, so a function that stored only the low byte would leave FFh in the
    // high one and fail the checks.
    i16 ch = -1, attr = -1;
    get_cell(7, 9, &ch, &attr);
    EXPECT_EQ(ch, 65);
    EXPECT_EQ(attr, 31);

    // Bytes of 80h and above must not come back sign-extended.
    put_cell(8, 9, 0xDB, 0x9F);
    get_cell(8, 9, &ch, &attr);
    EXPECT_EQ(ch, 0xDB);
    EXPECT_EQ(attr, 0x9F);
    i16 only_attr = -1;
    get_attr(8, 9, &only_attr);
    EXPECT_EQ(only_attr, 0x9F);
}

TEST_F(CellRuns, SaveRectCopiesCellsInScreenOrder) {
    // The 3 x 2 cells take 12 bytes. The last four are a guard and must keep their EEh.
    u8 buffer[16];
    std::memset(buffer, 0xEE, sizeof buffer);
    save_rect(10, 5, 12, 6, buffer);
    std::vector<u8> want;
    // Rows outside, columns inside, character before attribute: the byte order save_rect has to
    // produce.
    for (int y : {5, 6})
        for (int x : {10, 11, 12}) {
            want.push_back(old_char(x, y));
            want.push_back(old_attr(x, y));
        }
    EXPECT_EQ(std::vector<u8>(buffer, buffer + 12), want);
    for (int i = 12; i < 16; ++i) EXPECT_EQ(buffer[i], 0xEE) << "byte " << i;
}

TEST_F(CellRuns, SaveRectOfAnEmptyRectangleLeavesTheBufferAlone) {
    // Both corners are included, so a right edge one less than the left means width 0. The first
    // rectangle has no width, the second no height and the third neither.
    const i16 rects[][4] = {{12, 5, 11, 6}, {10, 6, 12, 5}, {0, 0, -1, -1}};
    for (const auto& r : rects) {
        u8 buffer[8];
        std::memset(buffer, 0xEE, sizeof buffer);
        save_rect(r[0], r[1], r[2], r[3], buffer);
        for (u8 b : buffer) EXPECT_EQ(b, 0xEE) << r[0] << "," << r[1] << "," << r[2] << "," << r[3];
    }
}

TEST_F(CellRuns, RestoreRectPutsBackWhatWasSaved) {
    u8 buffer[4000];
    save_rect(0, 0, 79, 24, buffer);
    // One run of 2000 wraps through all 25 rows and wipes the screen, so the pattern can only come
    // back from the buffer.
    fill_row(0, 0, ' ', 7, 2000);
    restore_rect(0, 0, 79, 24, buffer);
    EXPECT_TRUE(changed_cells().empty());
}

TEST_F(CellRuns, RestoreRectElsewhereCopiesTheBlock) {
    u8 buffer[12];
    save_rect(10, 5, 12, 6, buffer);
    restore_rect(50, 20, 52, 21, buffer);
    std::set<std::pair<int, int>> target;
    for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 3; ++dx) {
            target.insert({50 + dx, 20 + dy});
            EXPECT_EQ(fake_pc::char_at(50 + dx, 20 + dy), old_char(10 + dx, 5 + dy));
            EXPECT_EQ(fake_pc::attr_at(50 + dx, 20 + dy), old_attr(10 + dx, 5 + dy));
        }
    // The changed cells need only lie within the target and need not fill it: a cell that received
    // the same bytes it already had is not listed.
    for (auto cell : changed_cells())
        EXPECT_TRUE(target.count(cell)) << cell.first << "," << cell.second;
}

TEST_F(CellRuns, RunsWorkOnTheMonochromePage) {
    fake_pc::set_video_mode(7);
    // Has to follow the mode change, so that fill_row writes to the page the fake shows in mode 7.
    select_video_segment();
    fill_row(0, 0, 'M', 0x70, 3);
    EXPECT_EQ(fake_pc::row_text(0, 0, 3), "MMM");
    EXPECT_EQ(fake_pc::attr_at(2, 0), 0x70);
}

}  // namespace
