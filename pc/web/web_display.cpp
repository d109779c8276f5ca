// What the canvas shows, kept beside the adapter's page so that only the cells that differ from
// what was painted are painted again.
#include "pc/web/web_display.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstring>

#include "pc/virtual/video_adapter.h"
#include "pc/web/cell_painter.h"

// clang-format off
EM_JS(void, web_present, (const std::uint8_t* pixels, int first_line, int line_count,
                          int first_dot, int dot_count), {
    zokPage.present(pixels, first_line, line_count, first_dot, dot_count);
});
// clang-format on

namespace {

namespace cp = cell_painter;

alignas(4) std::uint8_t pixels[cp::width * cp::height * 4];
// The page, mode and cursor that the pixels show. A canvas without alpha starts opaque black,
// which is the PC's blank screen: spaces in attribute 7 in mode 3, no cursor. So only what the
// program drew is painted on the first frame.
std::uint8_t painted[video_adapter::page_bytes];
std::uint8_t painted_mode = 0;  // 0: the blank screen not yet set up
cp::cursor_lines painted_cursor{false, 0, 0, 0, 0};
bool cursor_phase = true, characters_phase = true;
// The cells painted since the last present: rows dirty_from to dirty_to - 1, columns dirty_left
// to dirty_right - 1.
int dirty_from = video_adapter::rows, dirty_to = 0;
int dirty_left = video_adapter::columns, dirty_right = 0;

void start_blank() {
    for (int at = 0; at < video_adapter::page_bytes; at += 2) {
        painted[at] = ' ';
        painted[at + 1] = 0x07;
    }
    painted_mode = 3;
    std::uint32_t black, unused;
    cp::colours_of(0x07, painted_mode, true, &unused, &black);
    std::uint32_t* pixel = reinterpret_cast<std::uint32_t*>(pixels);
    for (int i = 0; i < cp::width * cp::height; ++i) pixel[i] = black;
}

void paint(int x, int y) {
    const int at = (y * video_adapter::columns + x) * 2;
    cp::paint_cell(pixels, x, y, painted[at], painted[at + 1], painted_mode, characters_phase,
                   painted_cursor, cursor_phase);
    if (y < dirty_from) dirty_from = y;
    if (y + 1 > dirty_to) dirty_to = y + 1;
    if (x < dirty_left) dirty_left = x;
    if (x + 1 > dirty_right) dirty_right = x + 1;
}

void present() {
    if (dirty_from >= dirty_to) return;
    web_present(pixels, dirty_from * cp::cell_height, (dirty_to - dirty_from) * cp::cell_height,
                dirty_left * cp::cell_width, (dirty_right - dirty_left) * cp::cell_width);
    dirty_from = video_adapter::rows;
    dirty_to = 0;
    dirty_left = video_adapter::columns;
    dirty_right = 0;
}

bool same_cursor(const cp::cursor_lines& a, const cp::cursor_lines& b) {
    return a.visible == b.visible && a.x == b.x && a.y == b.y && a.first == b.first &&
           a.last == b.last;
}

}  // namespace

namespace web_display {

void show(const shown_frame::frame& shown) {
    if (painted_mode == 0) start_blank();
    const std::uint8_t mode = shown.monochrome ? 7 : 3;
    const bool everything = painted_mode != mode;
    painted_mode = mode;
    const cp::cursor_lines old_cursor = painted_cursor;
    painted_cursor =
        cp::cursor_of(shown.cursor_x, shown.cursor_y, shown.shape_start, shown.shape_end);
    for (int y = 0; y < video_adapter::rows; ++y) {
        for (int x = 0; x < video_adapter::columns; ++x) {
            const int at = (y * video_adapter::columns + x) * 2;
            if (!everything && std::memcmp(painted + at, shown.page + at, 2) == 0) continue;
            std::memcpy(painted + at, shown.page + at, 2);
            paint(x, y);
        }
    }
    if (!same_cursor(old_cursor, painted_cursor)) {
        // A cursor that moves shows at once, in its on phase, as a typist expects.
        cursor_phase = true;
        if (old_cursor.visible) paint(old_cursor.x, old_cursor.y);
        if (painted_cursor.visible) paint(painted_cursor.x, painted_cursor.y);
    }
    present();
}

void blink(bool cursor_on, bool characters_on) {
    if (painted_mode == 0) return;
    const bool characters_changed = characters_on != characters_phase;
    const bool cursor_changed = cursor_on != cursor_phase;
    cursor_phase = cursor_on;
    characters_phase = characters_on;
    if (characters_changed) {
        for (int y = 0; y < video_adapter::rows; ++y) {
            for (int x = 0; x < video_adapter::columns; ++x) {
                const int at = (y * video_adapter::columns + x) * 2;
                if (cp::blinks(painted[at + 1], painted_mode)) paint(x, y);
            }
        }
    }
    if (cursor_changed && painted_cursor.visible) paint(painted_cursor.x, painted_cursor.y);
    present();
}

}  // namespace web_display
