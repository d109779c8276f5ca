// The VGA text mode's dots: what the attribute controller and the character generator make of
// one cell, and where the CRT controller puts the cursor.
#include "pc/web/cell_painter.h"

#include "pc/pc_rules.h"
#include "pc/vga_font.h"

namespace cell_painter {

namespace {

// The scan line that mode 7's underline attribute lights: the CRT controller's underline
// location as the BIOS sets it for 16-line cells.
constexpr int underline_line = 13;

bool underlined(std::uint8_t attr, std::uint8_t mode) {
    return mode == 7 && (attr & 0x07) == 0x01 && (attr & 0x70) == 0;
}

}  // namespace

std::uint32_t colour(int index) {
    const pc_rules::vga_colour& c = pc_rules::vga_palette[index & 15];
    return 0xFF000000u | static_cast<std::uint32_t>(c.blue) << 16 |
           static_cast<std::uint32_t>(c.green) << 8 | c.red;
}

cursor_lines cursor_of(int x, int y, std::uint8_t start, std::uint8_t end) {
    cursor_lines c{false, x, y, 0, 0};
    if (start & 0x20) return c;
    int first = start & 0x1F;
    int last = end & 0x1F;
    if (first < 8 && last < 8) {
        // The CGA's lines, scaled: a shape of two adjacent lines keeps to the bottom two.
        first = last == first + 1 ? (last + 1) * cell_height / 8 - 2
                                  : (first + 1) * cell_height / 8 - 1;
        last = (last + 1) * cell_height / 8 - 1;
    }
    if (first > last || first >= cell_height) return c;
    if (last >= cell_height) last = cell_height - 1;
    c.visible = x >= 0 && x < pc_rules::columns && y >= 0 && y < pc_rules::rows;
    c.first = first;
    c.last = last;
    return c;
}

void colours_of(std::uint8_t attr, std::uint8_t mode, bool blink_shown, std::uint32_t* fg,
                std::uint32_t* bg) {
    if (mode == 7) {
        // The monochrome attributes: 70h reverse, 00h, 08h, 80h and 88h nothing, the rest
        // light on black, bright with bit 3; bit 7 blinks.
        const int fore = attr & 0x07, back = attr >> 4 & 0x07;
        if (back == 7 && fore == 0) {
            *fg = colour(0);
            *bg = colour(7);
        } else if (fore == 0) {
            *fg = *bg = colour(0);
        } else {
            *fg = colour(attr & 0x08 ? 15 : 7);
            *bg = colour(0);
        }
    } else {
        *fg = colour(attr & 0x0F);
        *bg = colour(attr >> 4 & 0x07);
    }
    if ((attr & 0x80) && !blink_shown) *fg = *bg;
}

bool blinks(std::uint8_t attr, std::uint8_t mode) {
    if (!(attr & 0x80)) return false;
    std::uint32_t fg, bg;
    colours_of(attr, mode, true, &fg, &bg);
    return fg != bg || underlined(attr, mode);
}

void paint_cell(std::uint8_t* pixels, int x, int y, std::uint8_t ch, std::uint8_t attr,
                std::uint8_t mode, bool blink_shown, const cursor_lines& cursor,
                bool cursor_shown) {
    std::uint32_t fg, bg;
    colours_of(attr, mode, blink_shown, &fg, &bg);
    const std::uint8_t* glyph = vga_font + ch * cell_height;
    // The line characters C0h-DFh repeat their eighth column in the ninth, so that lines join;
    // every other character has the background there.
    const bool ninth_repeats = ch >= 0xC0 && ch <= 0xDF;
    const bool with_cursor = cursor_shown && cursor.visible && cursor.x == x && cursor.y == y;
    const bool underline = underlined(attr, mode) && (blink_shown || !(attr & 0x80));
    std::uint32_t* row = reinterpret_cast<std::uint32_t*>(pixels) +
                         (y * cell_height) * width + x * cell_width;
    for (int line = 0; line < cell_height; ++line, row += width) {
        unsigned bits = glyph[line] << 1 | (ninth_repeats ? glyph[line] & 1 : 0);
        if (underline && line == underline_line) bits = 0x1FF;
        // The cursor lights its lines in the cell's foreground colour, blink or not.
        std::uint32_t on = fg;
        if (with_cursor && line >= cursor.first && line <= cursor.last) {
            bits = 0x1FF;
            std::uint32_t unblinked_bg;
            colours_of(attr & 0x7F, mode, true, &on, &unblinked_bg);
        }
        for (int dot = 0; dot < cell_width; ++dot) {
            row[dot] = bits & (0x100 >> dot) ? on : bg;
        }
    }
}

}  // namespace cell_painter
