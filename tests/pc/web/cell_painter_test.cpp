// The VGA's picture of a cell: the font's glyph with the ninth column rule, the 16 colours and
// the monochrome attributes, blink, and the cursor's scan lines.
#include "pc/web/cell_painter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/vga_font.h"

namespace {

namespace cp = cell_painter;

const cp::cursor_lines no_cursor{false, 0, 0, 0, 0};

// A cell painted alone, as rows of '#' (foreground) and '.' (background), 9 dots wide.
std::vector<std::string> painted(std::uint8_t ch, std::uint8_t attr, std::uint8_t mode = 3,
                                 bool blink_shown = true,
                                 const cp::cursor_lines& cursor = no_cursor) {
    static std::vector<std::uint8_t> pixels(cp::width * cp::height * 4);
    cp::paint_cell(pixels.data(), 1, 1, ch, attr, mode, blink_shown, cursor, true);
    std::uint32_t fg, bg;
    cp::colours_of(attr, mode, true, &fg, &bg);
    const std::uint32_t* p = reinterpret_cast<const std::uint32_t*>(pixels.data());
    std::vector<std::string> rows;
    for (int line = 0; line < cp::cell_height; ++line) {
        std::string row;
        for (int dot = 0; dot < cp::cell_width; ++dot) {
            std::uint32_t c = p[(cp::cell_height + line) * cp::width + cp::cell_width + dot];
            row += c == bg ? '.' : c == fg ? '#' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(CellPainter, TheNinthColumnRepeatsTheEighthOnlyForTheLineCharacters) {
    for (int ch = 0; ch < 256; ++ch) {
        std::vector<std::string> rows = painted(static_cast<std::uint8_t>(ch), 0x07);
        for (int line = 0; line < cp::cell_height; ++line) {
            const bool eighth = vga_font[ch * 16 + line] & 1;
            const bool repeats = ch >= 0xC0 && ch <= 0xDF;
            EXPECT_EQ(rows[line][8], repeats && eighth ? '#' : '.')
                << "character " << ch << ", line " << line;
        }
    }
}

TEST(CellPainter, EveryGlyphIsDrawnAndTheBlankOnesAreBlank) {
    // 00h, the space and FFh are blank on the PC; every other byte of code page 437 has dots.
    for (int ch = 0; ch < 256; ++ch) {
        int dots = 0;
        for (const std::string& row : painted(static_cast<std::uint8_t>(ch), 0x07)) {
            for (char c : row) dots += c == '#';
        }
        if (ch == 0x00 || ch == 0x20 || ch == 0xFF) {
            EXPECT_EQ(dots, 0) << "character " << ch;
        } else {
            EXPECT_GT(dots, 0) << "character " << ch;
        }
    }
}

TEST(CellPainter, ThePointersOf10hAnd11hPointRightAndLeft) {
    // Each begins at its flat side: the left for 10h, the right for 11h; the ninth column stays
    // background.
    EXPECT_EQ(painted(0x10, 0x07)[1], "#........");
    EXPECT_EQ(painted(0x11, 0x07)[1], "......#..");
}

struct colour_case {
    std::uint8_t attr, mode;
    bool blink_shown;
    std::uint32_t fg, bg;  // 0xRRGGBB
};

std::uint32_t rgba(std::uint32_t rgb) {
    return 0xFF000000u | (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
}

TEST(CellPainter, ColoursAreTheVgasSixteenAndTheMonochromeAttributes) {
    const colour_case cases[] = {
        {0x07, 3, true, 0xAAAAAA, 0x000000}, {0x1F, 3, true, 0xFFFFFF, 0x0000AA},
        {0x4E, 3, true, 0xFFFF55, 0xAA0000}, {0x06, 3, true, 0xAA5500, 0x000000},
        {0x78, 3, true, 0x555555, 0xAAAAAA}, {0x3D, 3, true, 0xFF55FF, 0x00AAAA},
        {0x9E, 3, true, 0xFFFF55, 0x0000AA}, {0x9E, 3, false, 0x0000AA, 0x0000AA},
        {0xF0, 3, true, 0x000000, 0xAAAAAA},  // bit 7 is blink, not a bright background
        {0x07, 7, true, 0xAAAAAA, 0x000000}, {0x0F, 7, true, 0xFFFFFF, 0x000000},
        {0x70, 7, true, 0x000000, 0xAAAAAA}, {0x00, 7, true, 0x000000, 0x000000},
        {0x08, 7, true, 0x000000, 0x000000}, {0x1F, 7, true, 0xFFFFFF, 0x000000},
        {0x87, 7, false, 0x000000, 0x000000},
    };
    for (const colour_case& c : cases) {
        std::uint32_t fg, bg;
        cp::colours_of(c.attr, c.mode, c.blink_shown, &fg, &bg);
        EXPECT_EQ(fg, rgba(c.fg)) << "attribute " << int(c.attr) << " mode " << int(c.mode);
        EXPECT_EQ(bg, rgba(c.bg)) << "attribute " << int(c.attr) << " mode " << int(c.mode);
    }
}

TEST(CellPainter, ModeSevenUnderlinesAttributeOne) {
    std::vector<std::string> rows = painted(' ', 0x01, 7);
    for (int line = 0; line < 16; ++line) {
        EXPECT_EQ(rows[line], line == 13 ? "#########" : ".........") << "line " << line;
    }
    EXPECT_EQ(painted(' ', 0x01, 3)[13], ".........") << "colour mode has no underline";
}

TEST(CellPainter, TheCursorShapeIsScaledFromTheCgasEightLines) {
    struct shape_case {
        std::uint8_t start, end;
        bool visible;
        int first, last;
    } cases[] = {
        {6, 7, true, 14, 15},    // the underline cursor
        {0, 7, true, 1, 15},     // the block
        {4, 7, true, 9, 15},     // half
        {13, 14, true, 13, 14},  // a shape in the VGA's own lines stays
        {0x26, 7, false, 0, 0},  // bit 5 hides it
        {7, 6, false, 0, 0},     // a start below the end shows none
    };
    for (const shape_case& c : cases) {
        cp::cursor_lines l = cp::cursor_of(3, 4, c.start, c.end);
        EXPECT_EQ(l.visible, c.visible) << int(c.start) << "-" << int(c.end);
        if (!c.visible) continue;
        EXPECT_EQ(l.first, c.first) << int(c.start) << "-" << int(c.end);
        EXPECT_EQ(l.last, c.last) << int(c.start) << "-" << int(c.end);
    }
}

TEST(CellPainter, TheCursorLightsItsLinesInTheCellsForegroundThroughBlink) {
    cp::cursor_lines cursor = cp::cursor_of(1, 1, 6, 7);
    std::vector<std::string> rows = painted(' ', 0x9E, 3, false, cursor);
    for (int line = 0; line < 16; ++line) {
        EXPECT_EQ(rows[line], line >= 14 ? "#########" : ".........") << "line " << line;
    }
}

}  // namespace
