// The frame with the pointer, kept in a copy of the page that is brought up to date only where
// the program wrote, so that a frame costs a copy of what changed and not of the whole page.
#include "pc/virtual/shown_frame.h"

#include <cstring>

#include "pc/pc_rules.h"
#include "pc/virtual/video_adapter.h"

namespace shown_frame {

namespace {

std::uint8_t with_pointer_page[pc_rules::page_bytes];
bool copy_current = false;  // the copy holds the page as of the last frame with the pointer
int pointer_drawn = -1;     // the cell the copy has the pointer on

// The cells written since the last frame (among them every cell the pointer left or entered),
// then the pointer's cell inverted.
void update_copy(const video_adapter::view& v) {
    if (!copy_current) {
        std::memcpy(with_pointer_page, v.page, pc_rules::page_bytes);
        copy_current = true;
    } else {
        for (int y = 0; y < pc_rules::rows; ++y) {
            if (v.changed_from[y] >= v.changed_to[y]) continue;
            const int at = (y * pc_rules::columns + v.changed_from[y]) * 2;
            std::memcpy(with_pointer_page + at, v.page + at,
                        (v.changed_to[y] - v.changed_from[y]) * 2u);
        }
        if (pointer_drawn >= 0) {
            with_pointer_page[pointer_drawn * 2 + 1] = v.page[pointer_drawn * 2 + 1];
        }
    }
    pointer_drawn = v.pointer_cell;
    if (pointer_drawn >= 0) {
        std::uint8_t& attr = with_pointer_page[pointer_drawn * 2 + 1];
        attr = pc_rules::pointer_attr(v.page[pointer_drawn * 2 + 1]);
    }
}

}  // namespace

frame current(bool with_pointer) {
    const video_adapter::view v = video_adapter::display();
    frame f;
    f.page = v.page;
    if (with_pointer && v.pointer_cell >= 0) {
        update_copy(v);
        f.page = with_pointer_page;
    } else {
        copy_current = false;
    }
    f.written = v.written;
    f.changed_from = v.changed_from;
    f.changed_to = v.changed_to;
    f.cursor_x = v.cursor_x;
    f.cursor_y = v.cursor_y;
    f.shape_start = v.shape_start;
    f.shape_end = v.shape_end;
    f.monochrome = v.monochrome;
    return f;
}

void shown() { video_adapter::clear_changes(); }

void reset() {
    copy_current = false;
    pointer_drawn = -1;
}

}  // namespace shown_frame
