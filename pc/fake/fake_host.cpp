// The fake host: the emulated PC in memory for the tests. Keys come only from type_key, the clock
// stands still but for the waits, and a wait takes no real time; fake_pc.h is its control panel.
#include "pc/fake/fake_pc.h"
#include "pc/virtual/dos_calendar.h"
#include "pc/virtual/host.h"
#include "pc/virtual/input_events.h"
#include "pc/virtual/keyboard_buffer.h"
#include "pc/pc_rules.h"
#include "pc/virtual/mouse_driver.h"
#include "pc/virtual/shown_frame.h"
#include "pc/virtual/video_adapter.h"
#include "pc/virtual/virtual_pc.h"

namespace {

std::uint8_t shift_flags_low = 0;   // what the keys held and the locks give, but Insert
std::uint8_t shift_flags_high = 0;  // the extended service's second byte
std::int64_t clock_base = 0;        // the moment set_clock gave, less the waits before it
unsigned long delay_ms = 0;
void (*delay_observer)(unsigned) = nullptr;
std::string output;
int mouse_buttons = 3;

bool powered = [] {
    fake_pc::reset();
    return true;
}();

}  // namespace

namespace host {

void start() {}

// The fake shows the PC's pointer, so that a test sees it where the DOS driver draws it.
bool shows_pc_pointer() { return true; }
void show(const shown_frame::frame&) {}

void wait_for_input(int timeout_ms) {
    // Nothing more will ever be typed: a read that would wait for ever has run out of keys.
    if (timeout_ms < 0 && keyboard_buffer::count() == 0) throw fake_pc::keyboard_empty();
}

int mouse_on() { return mouse_buttons; }

std::uint16_t shift_flags() {
    return static_cast<std::uint16_t>(shift_flags_high << 8 | shift_flags_low);
}

std::int64_t local_moment() { return clock_base + static_cast<std::int64_t>(delay_ms / 10); }

// The clock moves by the waits alone, so a wait's deadline is always the nominal wait from now.
std::int64_t monotonic_us() { return static_cast<std::int64_t>(delay_ms) * 1000; }

void sleep_until(std::int64_t moment_us) {
    const std::int64_t left_us = moment_us - monotonic_us();
    const unsigned ms = left_us > 0 ? static_cast<unsigned>(left_us / 1000) : 0;
    if (delay_observer) delay_observer(ms);
    delay_ms += ms;
}

void ring_bell() {}

bool write_standard_output(const char* bytes, std::size_t count) {
    output.append(bytes, count);
    return true;
}

// The test program's standard output is the test framework's.
void attach_c_stdout() {}

}  // namespace host

namespace fake_pc {

const char* keyboard_empty::what() const noexcept { return "fake_pc: no keystroke left"; }

void reset() {
    virtual_pc::power_on();
    shift_flags_low = 0;
    shift_flags_high = 0;
    clock_base = dos_calendar::to_moment(2000, 1, 1, 0, 0, 0, 0);
    delay_ms = 0;
    delay_observer = nullptr;
    output.clear();
    mouse_buttons = 3;
}

void set_video_mode(std::uint8_t mode) { video_adapter::set_mode(mode); }
void type_key(std::uint16_t keystroke) { input_events::arrived(input_events::key(keystroke)); }
std::size_t keys_waiting() { return keyboard_buffer::count(); }

void set_shift_flags(std::uint8_t flags) {
    shift_flags_low = flags & 0x7F;
    keyboard_buffer::set_insert(flags & 0x80);
}
void set_extended_shift_flags(std::uint8_t high) { shift_flags_high = high; }

void set_mouse_buttons(int buttons) { mouse_buttons = buttons; }
void push_mouse(int x, int y, std::uint8_t buttons) {
    input_events::arrived(input_events::mouse(x, y, buttons));
}
std::size_t mouse_events_waiting() {
    return static_cast<std::size_t>(mouse_driver::reports_waiting());
}
std::uint8_t shown_attr_at(int x, int y) {
    return shown_frame::current(true).page[(y * pc_rules::columns + x) * 2 + 1];
}

std::uint8_t* screen() { return video_adapter::page_memory(); }
std::uint8_t char_at(int x, int y) {
    return video_adapter::display().page[(y * video_adapter::columns + x) * 2];
}
std::uint8_t attr_at(int x, int y) {
    return video_adapter::display().page[(y * video_adapter::columns + x) * 2 + 1];
}
int cursor_x() { return video_adapter::display().cursor_x; }
int cursor_y() { return video_adapter::display().cursor_y; }
std::uint8_t cursor_start() { return video_adapter::display().shape_start; }
std::uint8_t cursor_end() { return video_adapter::display().shape_end; }

void set_clock(int year, int month, int day, int hour, int minute, int second, int hundredths) {
    clock_base = dos_calendar::to_moment(year, month, day, hour, minute, second, hundredths) -
                 static_cast<std::int64_t>(delay_ms / 10);
    virtual_pc::clear_clock_offset();
}

unsigned long total_delay_ms() { return delay_ms; }
void on_delay(void (*observer)(unsigned ms)) { delay_observer = observer; }
const std::string& console_output() { return output; }

std::string row_text(int y, int x, int count) {
    std::string text;
    for (int i = 0; i < count && x + i < 80; ++i) text += static_cast<char>(char_at(x + i, y));
    return text;
}

}  // namespace fake_pc
