// The one way in for what the user does: the keys and the mouse's reports, handed over by a host
// in the order they came. The keyboard buffer and the mouse driver take them in that order: each
// report is applied before the keys that came after it are read, and after those before it.
#pragma once

#include <cstdint>

namespace input_events {

struct event {
    enum class kind : std::uint8_t { key, mouse };
    kind what = kind::key;
    std::uint16_t word = 0;  // a key: its keystroke word (scan code high, character low)
    // The mouse: over the cell (column, row), 0-based, with these buttons down (bit 0 left, 1
    // right, 2 middle).
    std::uint8_t column = 0, row = 0, buttons = 0;
};

event key(std::uint16_t word);
event mouse(int column, int row, int buttons);

// The event came: a key goes into the keyboard buffer (keyboard_buffer::press), a report waits
// in the mouse driver's queue, stamped with the keys before it (mouse_driver::report).
void arrived(const event& e);

}  // namespace input_events
