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
    for (int y = 0; y < video_adapter::rows; ++y) {
        int from = video_adapter::changed_from[y], to = video_adapter::changed_to[y];
        if (from >= to) continue;
        if (!out.empty()) out += ' ';
        out += std::to_string(y) + ":" + std::to_string(from) + "-" + std::to_string(to - 1);
    }
    return out;
}

struct change_case {
    const char* what;
    void (*write)();
    const char* marked;
};

void PrintTo(const change_case& c, std::ostream* os) { *os << c.what; }

class VideoAdapterChanges : public ::testing::TestWithParam<change_case> {
  protected:
    void SetUp() override { fake_pc::reset(); }
};

TEST_P(VideoAdapterChanges, MarkExactlyTheRowsAndColumnsWritten) {
    EXPECT_EQ(marked_rows(), "") << "power on";
    GetParam().write();
    EXPECT_EQ(marked_rows(), GetParam().marked) << GetParam().what;
    video_adapter::clear_changes();
    EXPECT_EQ(marked_rows(), "") << "cleared";
}

INSTANTIATE_TEST_SUITE_P(
    Writes, VideoAdapterChanges,
    ::testing::Values(
        change_case{"a character byte", [] { pc_poke(0xB800, (3 * 80 + 7) * 2, 'A'); }, "3:7-7"},
        change_case{"an attribute byte", [] { pc_poke(0xB800, (3 * 80 + 7) * 2 + 1, 0x1F); },
                    "3:7-7"},
        change_case{"two cells of a row, apart",
                    [] {
                        pc_poke(0xB800, (4 * 80 + 70) * 2, 'A');
                        pc_poke(0xB800, (4 * 80 + 2) * 2, 'B');
                    },
                    "4:2-70"},
        change_case{"the last byte of the page", [] { pc_poke(0xB800, 3999, 7); }, "24:79-79"},
        change_case{"outside the page, or another segment",
                    [] {
                        pc_poke(0xB800, 4000, 'A');
                        pc_poke(0xB000, 0, 'A');
                    },
                    ""},
        change_case{"a scrolled window", [] { pc_scroll_up(10, 5, 20, 7, 1, 0x1F); },
                    "5:10-20 6:10-20 7:10-20"},
        change_case{"teletype", [] { pc_teletype('a'); }, "0:0-0"},
        change_case{"teletype at the foot of the screen, scrolling it",
                    [] {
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

}  // namespace
