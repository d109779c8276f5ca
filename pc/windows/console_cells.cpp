// The frame as the console's cells and cursor.
#include "pc/windows/console_cells.h"

#include "pc/pc_rules.h"
#include "pc/virtual/cp437_utf8.h"

namespace console_cells {

namespace {

// The monochrome adapter's reading of an attribute, in the console's colours: 70h reverse, 00h,
// 08h, 80h and 88h nothing, the rest light grey on black, white with bit 3, underlined where the
// foreground is 1; blink has no stand-in there.
std::uint16_t monochrome_attributes(std::uint8_t attr) {
    const int fore = attr & 0x07, back = attr >> 4 & 0x07;
    if (back == 7 && fore == 0) return 0x70;
    if (fore == 0) return 0x00;
    std::uint16_t a = static_cast<std::uint16_t>(0x07 | (attr & 0x08));
    return fore == 1 ? static_cast<std::uint16_t>(a | underline) : a;
}

}  // namespace

cell cell_of(std::uint8_t character, std::uint8_t attribute, bool monochrome) {
    // Every glyph of code page 437 lies in Unicode's first plane: one UTF-16 unit each.
    return {static_cast<std::uint16_t>(cp437_utf8::glyph(character)),
            monochrome ? monochrome_attributes(attribute) : std::uint16_t{attribute}};
}

std::size_t runs_of(const shown_frame::frame& f, int columns, int rows, bool everything,
                    run* runs, cell* cells) {
    if (columns > pc_rules::columns) columns = pc_rules::columns;
    if (rows > pc_rules::rows) rows = pc_rules::rows;
    std::size_t n = 0;
    for (int y = 0; y < rows; ++y) {
        int from = everything ? 0 : f.changed_from[y];
        int to = everything ? columns : f.changed_to[y];
        if (to > columns) to = columns;
        for (int x = from; x < to; ++x) {
            const int at = y * pc_rules::columns + x;
            if (!f.written[at]) continue;
            cells[at] = cell_of(f.page[at * 2], f.page[at * 2 + 1], f.monochrome);
            if (n > 0 && runs[n - 1].y == y && runs[n - 1].x + runs[n - 1].count == x) {
                ++runs[n - 1].count;
            } else {
                runs[n++] = {x, y, 1};
            }
        }
    }
    return n;
}

cursor cursor_of(const shown_frame::frame& f, int columns, int rows) {
    cursor c;
    c.x = f.cursor_x < columns ? f.cursor_x : columns - 1;
    c.y = f.cursor_y < rows ? f.cursor_y : rows - 1;
    if (c.x < 0) c.x = 0;
    if (c.y < 0) c.y = 0;
    // The console draws its cursor from the foot of the cell up: the shape's thickness is what
    // it can keep. A start below the end, or below the cell, shows none, as on the VGA.
    const int height = f.monochrome ? 14 : 8;
    const int first = f.shape_start & 0x1F, last = f.shape_end & 0x1F;
    c.visible = !(f.shape_start & 0x20) && first <= last && first < height;
    const int lines = (last < height ? last : height - 1) - first + 1;
    c.size = c.visible ? static_cast<unsigned>(lines * 100 / height) : 0;
    if (c.size < 1) c.size = 1;
    if (c.size > 100) c.size = 100;
    return c;
}

}  // namespace console_cells
