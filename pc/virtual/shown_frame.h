// The frame a host shows: the display adapter's page 0 as the program left it, with the mouse
// driver's pointer drawn over it where the host wants it, and the cursor. The pointer goes into a
// copy, never into the page: a program reads back only what it wrote.
#pragma once

#include <cstdint>

namespace shown_frame {

struct frame {
    const std::uint8_t* page;  // pc_rules::page_bytes: character, attribute, character, ...
    const bool* written;       // columns * rows: the cells the program ever wrote
    // The cells that changed since the frame was last shown (shown()), row by row: columns
    // changed_from[y] up to changed_to[y] - 1, none when changed_from[y] >= changed_to[y]. The
    // cells the pointer left and entered are among them.
    const std::uint8_t* changed_from;
    const std::uint8_t* changed_to;
    int cursor_x, cursor_y;               // page 0's
    std::uint8_t shape_start, shape_end;  // bit 5 of the start line hides the cursor
    bool monochrome;                      // mode 7: a cell of 14 scan lines instead of 8
};

// The frame as it stands now; with_pointer: the pointer's cell shows its inverted attribute
// while the driver shows it (pc_rules::pointer_attr). The frame holds until the next call.
frame current(bool with_pointer);

// The host has shown the frame: no cell counts as changed any more.
void shown();

// Power on: nothing drawn into the copy yet.
void reset();

}  // namespace shown_frame
