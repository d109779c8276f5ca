// The font and colour chart the web front is checked by eye with (make pictures): every byte of
// code page 437 in a 16 x 16 grid, the line characters joined across their ninth column, the 16
// colours as foreground and background, a blinking cell and the cursor.
#include "console/console.h"

namespace {

void glyph_grid() {
    printf_at(2, 0, 0x0F, "code page 437, by row and column");
    for (int high = 0; high < 16; ++high) {
        printf_at(2, 2 + high, 0x07, "%X_", high);
        for (int low = 0; low < 16; ++low) {
            put_cell(static_cast<i16>(6 + low * 2), static_cast<i16>(2 + high),
                     static_cast<i16>(high * 16 + low), 0x07);
        }
    }
    for (int low = 0; low < 16; ++low) printf_at(static_cast<i16>(6 + low * 2), 1, 0x07, "%X", low);
}

// C0h-DFh side by side: their ninth column repeats the eighth, so the lines run on unbroken.
void joined_lines() {
    printf_at(42, 2, 0x0F, "lines joined, C0h-DFh:");
    for (int ch = 0xC0; ch <= 0xDF; ++ch) {
        put_cell(static_cast<i16>(42 + (ch - 0xC0) % 16), static_cast<i16>(3 + (ch - 0xC0) / 16),
                 static_cast<i16>(ch), 0x07);
    }
    draw_frame(1, 42, 6, 61, 10, 0x1F);
    print_at(44, 8, "a frame", 0x1F);
}

void colours() {
    printf_at(42, 12, 0x0F, "the 16 colours:");
    for (int c = 0; c < 16; ++c) {
        put_cell(static_cast<i16>(42 + c), 13, 0xDB, static_cast<i16>(c));
        put_cell(static_cast<i16>(42 + c), 14, 'A' + c, static_cast<i16>(((c << 4) & 0x70) | 0x0F));
    }
    print_at(42, 16, "blinking", 0x8E);
    print_at(42, 18, "cursor:", 0x0F);
    set_cursor(50, 18);
}

}  // namespace

int main() {
    select_video_segment();
    clear_screen();
    glyph_grid();
    joined_lines();
    colours();
    read_key();
    return 0;
}
