// The display adapter's record of what changed since the screen was last shown: every way of
// writing the page marks the cells it wrote, row by row, and nothing else.
#include "pc/virtual/video_adapter.h"

#include <gtest/gtest.h>

#include <string>

#include "pc/fake/fake_pc.h"
#include "pc/pc.h"
#include "tests/param_names.h"

namespace {

// The marked span of each row as "row:from-to" (to inclusive), rows without a mark left out.
std::string marked_rows() {
    std::string out;
    // Each row's span is half-open: changed_from is the first marked column and changed_to one
    // past the last. A row with from >= to has no mark. After one write at column 7 the row holds
    // 7 and 8, printed as "7-7".
    for (int y = 0; y < video_adapter::rows; ++y) {
        int from = video_adapter::changed_from[y], to = video_adapter::changed_to[y];
        if (from >= to) continue;
        if (!out.empty()) out += ' ';
        out += std::to_string(y) + ":" + std::to_string(from) + "-" + std::to_string(to - 1);
    }
    return out;
}

// A long text for the runs of cells, its first bytes told apart.
std::uint8_t cells_text[32770] = {'a', 'b', 'c', 'd', 'e'};

struct change_case {
    const char* what;
    // A plain function pointer, so the lambdas in the table must capture nothing.
    void (*write)();
    // In the format of marked_rows(); an empty string means the write must leave no mark.
    const char* marked;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's text instead of its raw
// bytes.
void PrintTo(const change_case& c, std::ostream* os) { *os << c.what; }

class VideoAdapterChanges : public ::testing::TestWithParam<change_case> {
  protected:
    // The marks are global state, so without this reset one case's marks would show up in the
    // next.
    void SetUp() override { fake_pc::reset(); }
};

TEST_P(VideoAdapterChanges, MarkExactlyTheRowsAndColumnsWritten) {
    // Checked before the write, so that a mark left by the reset itself is not taken for the
    // case's own.
    EXPECT_EQ(marked_rows(), "") << "power on";
    GetParam().write();
    EXPECT_EQ(marked_rows(), GetParam().marked) << GetParam().what;
    video_adapter::clear_changes();
    EXPECT_EQ(marked_rows(), "") << "cleared";
}

// The run that wraps starts at byte 3998, the last cell. Its 30771 cells take 61542 bytes and end
// at 65540, 4 past the 16-bit range, so the last two cells land at offsets 0 and 2: columns 0 and
// 1 of row 0.
INSTANTIATE_TEST_SUITE_P(
    Writes, VideoAdapterChanges,
    ::testing::Values(
        change_case{"a character byte", [] { pc_poke(0xB800, (3 * 80 + 7) * 2, 'A'); }, "3:7-7"},
        change_case{"an attribute byte", [] { pc_poke(0xB800, (3 * 80 + 7) * 2 + 1, 0x1F); },
                    "3:7-7"},
        change_case{"two cells of a row, apart",
                    [] {
                        // The right-hand cell goes first, so the second write must extend the span
                        // to the left. A row keeps one span, so the untouched columns 3 to 69
                        // count as marked too.
                        pc_poke(0xB800, (4 * 80 + 70) * 2, 'A');
                        pc_poke(0xB800, (4 * 80 + 2) * 2, 'B');
                    },
                    "4:2-70"},
        change_case{"the last byte of the page", [] { pc_poke(0xB800, 3999, 7); }, "24:79-79"},
        change_case{"outside the page, or another segment",
                    [] {
                        // The page is 80 * 25 * 2 = 4000 bytes, so this is the first offset past
                        // it.
                        pc_poke(0xB800, 4000, 'A');
                        pc_poke(0xB000, 0, 'A');
                    },
                    ""},
        change_case{"a run of cells across a row's end",
                    [] { pc_poke_cells(0xB800, (3 * 80 + 78) * 2, cells_text, 4, 0x1F); },
                    "3:78-79 4:0-1"},
        change_case{"a run of cells off the page's end and round to its start",
                    [] { pc_poke_cells(0xB800, 3998, cells_text, 30771, 0x1F); }, "0:0-1 24:79-79"},
        change_case{"a scrolled window", [] { pc_scroll_up(10, 5, 20, 7, 1, 0x1F); },
                    "5:10-20 6:10-20 7:10-20"},
        change_case{"teletype", [] { pc_teletype('a'); }, "0:0-0"},
        change_case{"teletype at the foot of the screen, scrolling it",
                    [] {
                        // From the last cell, the character scrolls the screen, which rewrites
                        // every row at full width.
                        pc_set_cursor_position(0, 24, 79);
                        pc_teletype('a');
                    },
                    "0:0-79 1:0-79 2:0-79 3:0-79 4:0-79 5:0-79 6:0-79 7:0-79 8:0-79 9:0-79 "
                    "10:0-79 11:0-79 12:0-79 13:0-79 14:0-79 15:0-79 16:0-79 17:0-79 18:0-79 "
                    "19:0-79 20:0-79 21:0-79 22:0-79 23:0-79 24:0-79"},
        change_case{"the cursor and its shape, which are no cells",
                    [] {
                        pc_set_cursor_position(0, 3, 3);
                        pc_set_cursor_shape(0, 7);
                    },
                    ""}),
    param_names::printed());

// A run of cells writes what pc_poke writes, byte for byte, at each offset in turn: on the page,
// between two cells, off its end and round the 16-bit offsets, in another segment.
struct run_case {
    const char* what;
    // The offset is in bytes and the count in cells of two bytes; the count may not exceed the 300
    // characters the test prepares.
    std::uint16_t segment, offset, count;
};

void PrintTo(const run_case& c, std::ostream* os) { *os << c.what; }

class CellRuns : public ::testing::TestWithParam<run_case> {};

std::string page_bytes() {
    std::string out;
    // Appending by character keeps zero bytes, which a C string would end at.
    for (std::uint16_t i = 0; i < 4000; ++i) out += static_cast<char>(pc_peek(0xB800, i));
    return out;
}

TEST_P(CellRuns, WriteWhatPokesWrite) {
    const run_case& c = GetParam();
    std::uint8_t text[300];
    for (int i = 0; i < 300; ++i) text[i] = static_cast<std::uint8_t>('A' + i % 26);
    fake_pc::reset();
    std::uint16_t offset = c.offset;
    // The cast wraps the offset at 64K: from FFF8h, cells 0 to 3 lie at the top of the segment and
    // cell 4 at offset 0.
    for (int i = 0; i < c.count; ++i, offset = static_cast<std::uint16_t>(offset + 2)) {
        pc_poke(c.segment, offset, text[i]);
        pc_poke(c.segment, static_cast<std::uint16_t>(offset + 1), 0x4E);
    }
    // Both results are copied before the second reset wipes the page and the marks they come from.
    const std::string poked = page_bytes(), poked_marks = marked_rows();
    fake_pc::reset();
    pc_poke_cells(c.segment, c.offset, text, c.count, 0x4E);
    EXPECT_EQ(page_bytes(), poked);
    EXPECT_EQ(marked_rows(), poked_marks);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, CellRuns,
    ::testing::Values(run_case{"none", 0xB800, 0, 0}, run_case{"one cell", 0xB800, 160, 1},
                      run_case{"over three rows", 0xB800, 150, 200},
                      run_case{"between two cells", 0xB800, 161, 5},
                      run_case{"to the page's end and past it", 0xB800, 3990, 20},
                      run_case{"round the offsets to the page's start", 0xB800, 0xFFF8, 10},
                      run_case{"in another segment", 0xB000, 0, 10}),
    param_names::printed());

}  // namespace
