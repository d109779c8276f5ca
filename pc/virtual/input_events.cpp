// The user's events into the emulated PC, in the order a host hands them over.
#include "pc/virtual/input_events.h"

#include "pc/virtual/keyboard_buffer.h"
#include "pc/virtual/mouse_driver.h"

namespace input_events {

namespace {

std::uint8_t byte_of(int v) { return static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); }

}  // namespace

event key(std::uint16_t word) {
    event e;
    e.what = event::kind::key;
    e.word = word;
    return e;
}

event mouse(int column, int row, int buttons) {
    event e;
    e.what = event::kind::mouse;
    e.column = byte_of(column);
    e.row = byte_of(row);
    e.buttons = static_cast<std::uint8_t>(buttons & 7);
    return e;
}

void arrived(const event& e) {
    if (e.what == event::kind::key) {
        keyboard_buffer::press(e.word);
    } else {
        mouse_driver::report(e.column, e.row, e.buttons);
    }
}

}  // namespace input_events
