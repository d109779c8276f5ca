// Boards drawn cell by cell into an image of VGA colours.
#include "zokboards/board_picture.h"

#include <string>

#include "editor/field_look.h"
#include "pc/pc_rules.h"
#include "pc/vga_font.h"

namespace {

// A glyph is 16 bytes of the font, one for each pixel row, and the 8 bits of a byte are the 8
// pixels across.
const int cell_width = 8, cell_height = 16;
const int boards_per_band = 5;
const int margin = 1;  // cells around the whole
const int gap = 2;     // cells between boards side by side
// The field in the editor's look (editor/field_look.h); the labels in light grey on black, as
// the PC's text screen starts.
const std::uint8_t label_attr = 7;

// x and y count cells, not pixels, and the cell must lie inside the image, whose pixels must
// already be allocated.
void put_cell(indexed_image* image, int x, int y, std::uint8_t ch, std::uint8_t attr) {
    const std::uint8_t* rows = vga_font + ch * cell_height;
    for (int gy = 0; gy < cell_height; ++gy) {
        std::uint8_t* out =
            &image->pixels[static_cast<std::size_t>(y * cell_height + gy) * image->width +
                           x * cell_width];
        for (int gx = 0; gx < cell_width; ++gx) {
            // Bit 7 of a font row is the leftmost pixel. The attribute's low four bits are the ink
            // and bits 4 to 6 the ground: 1Fh draws colour 15 on colour 1.
            out[gx] = (rows[gy] & (0x80 >> gx)) ? attr & 15 : (attr >> 4) & 7;
        }
    }
}

void put_text(indexed_image* image, int x, int y, const std::string& text, std::uint8_t attr) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        put_cell(image, x + static_cast<int>(i), y, static_cast<std::uint8_t>(text[i]), attr);
    }
}

}  // namespace

// Sizes are worked out in cells first. Ten boards give 2 + 50 + 8 = 60 columns and 2 + 42 + 1 = 45
// rows, an image of 480 by 720 pixels.
indexed_image draw_boards(const boards_in_file& boards) {
    int count = boards.count();
    int across = count < boards_per_band ? count : boards_per_band;
    int bands = (count + boards_per_band - 1) / boards_per_band;
    int columns = 2 * margin + across * board_columns + (across - 1) * gap;
    int rows = 2 * margin + bands * (1 + board_rows) + (bands - 1);

    indexed_image image;
    image.width = columns * cell_width;
    image.height = rows * cell_height;
    image.pixels.assign(static_cast<std::size_t>(image.width) * image.height, 0);
    // The palette keeps the VGA order, because put_cell stores colour numbers as pixels.
    for (const pc_rules::vga_colour& c : pc_rules::vga_palette) {
        image.palette.push_back({c.red, c.green, c.blue});
    }

    for (int i = 0; i < count; ++i) {
        int left = margin + (i % boards_per_band) * (board_columns + gap);
        // A band takes the label, the 20 rows and one empty line, which is why the step is
        // board_rows + 2.
        int top = margin + (i / boards_per_band) * (board_rows + 2);
        std::string label = "board " + std::to_string(boards.number_of(i));
        // The + 1 rounds an uneven rest to the right: "board 3" has 7 characters, so it starts 2
        // cells in.
        put_text(&image, left + (board_columns - static_cast<int>(label.size()) + 1) / 2, top,
                 label, label_attr);
        for (int r = 0; r < board_rows; ++r) {
            for (int c = 0; c < board_columns; ++c) {
                // Any non-zero value is drawn as filled, whichever board's value it is.
                bool filled = boards.boards[i][r * board_columns + c] != 0;
                put_cell(&image, left + c, top + 1 + r, filled ? filled_char : empty_char,
                         field_attr);
            }
        }
    }
    return image;
}
