// Frames in every style and their small shapes, drop shadows by display and kind and at the
// screen's edges, and windows opened at once.
#include <gtest/gtest.h>

#include <vector>

#include "console/console.h"
#include "pc/fake/fake_pc.h"
#include "tests/console/patterned_screen.h"

namespace {

using FramesAndShadows = PatternedScreen;

// ---- Frames ------------------------------------------------------------------------------------

struct frame_pieces {
    i16 style;
    // Expected character codes by position. A 0 here is a real expectation, character 0 in the
    // cell, and not a mark for a cell to skip.
    int top_left, top, top_right, left, right, bottom_left, bottom, bottom_right;
};

TEST_F(FramesAndShadows, EveryStyleOnOneRectangle) {
    // In the line styles a tens digit changes only the two top corners: style 0 has 218 and 191
    // there, style 10 has 194 in both places, and the bottom corners stay 192 and 217.
    const frame_pieces cases[] = {
        {0, 218, 196, 191, 179, 179, 192, 196, 217},
        {1, 214, 196, 183, 186, 186, 211, 196, 189},
        {2, 213, 205, 184, 179, 179, 212, 205, 190},
        {3, 201, 205, 187, 186, 186, 200, 205, 188},
        {4, 219, 223, 219, 221, 222, 219, 220, 219},
        {5, 219, 219, 219, 221, 222, 219, 219, 219},
        {10, 194, 196, 194, 179, 179, 192, 196, 217},
        {11, 210, 196, 210, 186, 186, 211, 196, 189},
        {12, 209, 205, 209, 179, 179, 212, 205, 190},
        {13, 203, 205, 203, 186, 186, 200, 205, 188},
        {23, 203, 205, 203, 186, 186, 200, 205, 188},  // any tens digit draws the tees
        {31, 210, 196, 210, 186, 186, 211, 196, 189},
        {14, 0, 222, 0, 0, 0, 220, 222, 221},  // the line path on the block row
        {24, 0, 222, 0, 0, 0, 220, 222, 221},
    };
    const rect r{10, 5, 20, 8};
    for (const frame_pieces& c : cases) {
        SCOPED_TRACE(::testing::Message() << "style " << c.style);
        // Repaints the pattern for each style. Without this, style 23, whose pieces equal those of
        // style 13 just before it, would pass even if it drew nothing.
        power_on(3);
        draw_frame(c.style, 10, 5, 20, 8, 0x131);  // only the low byte, 31h, is written
        // Settles the row first and then the column, so a corner is found within its row. Interior
        // cells give -1; 0 could not serve for that, as styles 14 and 24 expect it as a character.
        auto piece = [&](int x, int y) -> int {
            bool top = y == r.top, bottom = y == r.bottom, left = x == r.left, right = x == r.right;
            if (top) return left ? c.top_left : right ? c.top_right : c.top;
            if (bottom) return left ? c.bottom_left : right ? c.bottom_right : c.bottom;
            return left ? c.left : right ? c.right : -1;
        };
        for (int y = r.top; y <= r.bottom; ++y)
            for (int x = r.left; x <= r.right; ++x) {
                int want = piece(x, y);
                if (want < 0) {
                    // draw_frame must leave the interior as it was; blanking it is the part that
                    // open_window adds.
                    EXPECT_TRUE(unchanged(x, y)) << "interior " << x << "," << y;
                    continue;
                }
                EXPECT_EQ(fake_pc::char_at(x, y), want) << x << "," << y;
                EXPECT_EQ(fake_pc::attr_at(x, y), 0x31) << x << "," << y;
            }
        EXPECT_TRUE(unchanged_outside(r));
    }
}

struct small_frame {
    i16 style;
    rect r;
    // One inner vector for each screen row, top to bottom, each as long as the rectangle is wide.
    std::vector<std::vector<int>> rows;
};

TEST_F(FramesAndShadows, NarrowAndLowFrames) {
    // Where edges fall together, the expected codes show which piece wins. Style 0 keeps the
    // right-hand pieces when one column wide (191, 179, 217) and the bottom ones when one row high
    // (192, 196, 217), so its single cell is 217. With a tens digit the top corners win over the
    // bottom ones: style 10 on one row has 194 at both ends, and style 13 on one cell is 203.
    const small_frame cases[] = {
        {0, {10, 5, 10, 8}, {{191}, {179}, {179}, {217}}},  // one column wide
        {10, {10, 5, 10, 8}, {{194}, {179}, {179}, {217}}},
        {4, {10, 5, 10, 7}, {{219}, {222}, {219}}},
        {5, {10, 5, 10, 7}, {{219}, {222}, {219}}},
        {0, {10, 5, 13, 5}, {{192, 196, 196, 217}}},  // one row high
        {10, {10, 5, 13, 5}, {{194, 196, 196, 194}}},
        {4, {10, 5, 13, 5}, {{219, 220, 220, 219}}},
        {5, {10, 5, 13, 5}, {{219, 219, 219, 219}}},
        {0, {10, 5, 11, 7}, {{218, 191}, {179, 179}, {192, 217}}},          // no top or bottom run
        {3, {10, 5, 13, 6}, {{201, 205, 205, 187}, {200, 205, 205, 188}}},  // no side runs
        {4, {10, 5, 11, 6}, {{219, 219}, {219, 219}}},
        {0, {10, 5, 10, 5}, {{217}}},
        {13, {10, 5, 10, 5}, {{203}}},
    };
    for (const small_frame& c : cases) {
        SCOPED_TRACE(::testing::Message() << "style " << c.style << " on " << c.r.left << ","
                                          << c.r.top << "," << c.r.right << "," << c.r.bottom);
        power_on(3);
        draw_frame(c.style, c.r.left, c.r.top, c.r.right, c.r.bottom, 0x1F);
        // Gathers the rectangle as drawn, so one comparison covers the whole shape and a failure
        // prints both shapes.
        std::vector<std::vector<int>> got;
        for (int y = c.r.top; y <= c.r.bottom; ++y) {
            got.emplace_back();
            for (int x = c.r.left; x <= c.r.right; ++x) {
                got.back().push_back(fake_pc::char_at(x, y));
                EXPECT_EQ(fake_pc::attr_at(x, y), 0x1F) << x << "," << y;
            }
        }
        EXPECT_EQ(got, c.rows);
        EXPECT_TRUE(unchanged_outside(c.r));
    }
}

TEST_F(FramesAndShadows, StylesWithoutATableRowDrawNothing) {
    // The pattern is not repainted between styles because none may leave a mark; a style that drew
    // would make the ones after it fail too. The list includes both ends of the i16 range, and 15,
    // which must draw nothing although 5 does.
    for (i16 style : {-1, -4, -10, -32768, 6, 9, 15, 19, 27, 32767}) {
        draw_frame(style, 10, 5, 20, 8, 0x1F);
        // A rectangle whose right is less than its left holds no cell, so this checks the whole
        // screen.
        EXPECT_TRUE(unchanged_outside({0, 0, -1, -1})) << "style " << style;
    }
}

TEST_F(FramesAndShadows, OpenWindowBlanksTheInterior) {
    open_window(0, 10, 5, 20, 8, 31);
    EXPECT_EQ(fake_pc::char_at(10, 5), 218);
    EXPECT_EQ(fake_pc::char_at(20, 8), 217);
    for (int y = 6; y <= 7; ++y)
        for (int x = 11; x <= 19; ++x) {
            EXPECT_EQ(fake_pc::char_at(x, y), ' ') << x << "," << y;
            EXPECT_EQ(fake_pc::attr_at(x, y), 31) << x << "," << y;
        }
    EXPECT_TRUE(unchanged_outside({10, 5, 20, 8}));
}

TEST_F(FramesAndShadows, OpenWindowWithANamelessStyleIsABlankRectangle) {
    open_window(7, 10, 5, 20, 8, 31);
    // No frame covers the edge here, so the loops take in the border cells too: they must be blank
    // like the interior.
    for (int y = 5; y <= 8; ++y)
        for (int x = 10; x <= 20; ++x) EXPECT_EQ(fake_pc::char_at(x, y), ' ') << x << "," << y;
}

// ---- Shadows -----------------------------------------------------------------------------------

enum class shade { attribute, character, none };

// Which cells a shadow covers, as a bottom band and a side band; an empty rect is no band.
struct shadow_case {
    std::uint8_t mode;
    // Makes a difference only in mode 7, where 0 gives the character shade, 1 the attribute shade
    // and 2 none. There 256 gives none as well, although its low byte is 0, so the whole value
    // counts.
    i16 kind;
    rect window;
    // With attribute the old character stays and the attribute becomes 8; with character the cell
    // becomes 0xB0 in attribute 7; with none the cell keeps both bytes.
    shade expect;
    rect bottom_band, side_band;
};

TEST_F(FramesAndShadows, ShadowByDisplayKindAndPlace) {
    const rect none{0, 0, -1, -1};
    // The bottom band lies in row bottom + 1 from left + 2 to right, the side band in columns
    // right + 1 and right + 2 from top + 1 to bottom + 1. For 10,5,20,8 that is 12 to 20 in row 9,
    // and columns 21 and 22 in rows 6 to 9. A window ending at column 77 still has 78 and 79 for
    // its side band; at 78 only one column would be left, and the band is dropped.
    const shadow_case cases[] = {
        {3, 0, {10, 5, 20, 8}, shade::attribute, {12, 9, 20, 9}, {21, 6, 22, 9}},
        {3, 1, {10, 5, 20, 8}, shade::attribute, {12, 9, 20, 9}, {21, 6, 22, 9}},
        {3, 2, {10, 5, 20, 8}, shade::attribute, {12, 9, 20, 9}, {21, 6, 22, 9}},
        {3, -1, {10, 5, 20, 8}, shade::attribute, {12, 9, 20, 9}, {21, 6, 22, 9}},
        {7, 0, {10, 5, 20, 8}, shade::character, {12, 9, 20, 9}, {21, 6, 22, 9}},
        {7, 1, {10, 5, 20, 8}, shade::attribute, {12, 9, 20, 9}, {21, 6, 22, 9}},
        {7, 2, {10, 5, 20, 8}, shade::none, none, none},
        {7, 256, {10, 5, 20, 8}, shade::none, none, none},
        // At the right edge the side band goes whole once right is 78 or more.
        {3, 1, {60, 5, 77, 8}, shade::attribute, {62, 9, 77, 9}, {78, 6, 79, 9}},
        {3, 1, {60, 5, 78, 8}, shade::attribute, {62, 9, 78, 9}, none},
        {7, 0, {60, 5, 79, 8}, shade::character, {62, 9, 79, 9}, none},
        // Too narrow for a bottom band.
        {3, 1, {10, 5, 11, 8}, shade::attribute, none, {12, 6, 13, 9}},
        {7, 0, {10, 5, 10, 8}, shade::character, none, {11, 6, 12, 9}},
        // At the bottom edge nothing goes below row 24.
        {3, 1, {10, 20, 20, 24}, shade::attribute, none, {21, 21, 22, 24}},
        {7, 0, {10, 20, 20, 24}, shade::character, none, {21, 21, 22, 24}},
        {3, 1, {10, 20, 20, 23}, shade::attribute, {12, 24, 20, 24}, {21, 21, 22, 24}},
    };
    for (const shadow_case& c : cases) {
        const rect& w = c.window;
        SCOPED_TRACE(::testing::Message()
                     << "mode " << int(c.mode) << " kind " << c.kind << " on " << w.left << ","
                     << w.top << "," << w.right << "," << w.bottom);
        power_on(c.mode);
        draw_shadow(c.kind, w.left, w.top, w.right, w.bottom);
        // Walks the whole screen, so the window's own cells are checked as well: draw_shadow must
        // not touch them.
        for (int y = 0; y < 25; ++y)
            for (int x = 0; x < 80; ++x) {
                bool shaded = c.bottom_band.holds(x, y) || c.side_band.holds(x, y);
                if (!shaded || c.expect == shade::none) {
                    // ASSERT ends the test at the first wrong cell, so later cells and cases are
                    // not tried after a failure.
                    ASSERT_TRUE(unchanged(x, y)) << x << "," << y;
                } else if (c.expect == shade::attribute) {
                    ASSERT_EQ(fake_pc::char_at(x, y), old_char(x, y)) << x << "," << y;
                    ASSERT_EQ(fake_pc::attr_at(x, y), 8) << x << "," << y;
                } else {
                    ASSERT_EQ(fake_pc::char_at(x, y), 0xB0) << x << "," << y;
                    ASSERT_EQ(fake_pc::attr_at(x, y), 7) << x << "," << y;
                }
            }
    }
}

TEST_F(FramesAndShadows, ShadowWindowOnMonochromePaintsAttributes) {
    power_on(7);
    // In mode 7 the shadow must look like that of kind 1, old characters in attribute 8, and not
    // like the 0xB0 cells of kind 0.
    open_shadow_window(3, 10, 5, 20, 8, 0x70);
    EXPECT_EQ(fake_pc::char_at(10, 5), 201);
    EXPECT_EQ(fake_pc::attr_at(15, 6), 0x70);
    for (int x = 12; x <= 20; ++x) {
        EXPECT_EQ(fake_pc::char_at(x, 9), old_char(x, 9)) << x;
        EXPECT_EQ(fake_pc::attr_at(x, 9), 8) << x;
    }
    // Column 22 is the outer of the two side columns. Row 9, one below the window, is where the
    // side band meets the bottom band.
    for (int y = 6; y <= 9; ++y) {
        EXPECT_EQ(fake_pc::char_at(22, y), old_char(22, y)) << y;
        EXPECT_EQ(fake_pc::attr_at(22, y), 8) << y;
    }
}

}  // namespace
