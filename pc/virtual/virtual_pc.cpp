// The emulated PC: every service of pc/pc.h, on the display adapter, the keyboard buffer and the
// clock offset held here, with the host (pc/virtual/host.h) for what lies outside the machine.
#include "pc/virtual/virtual_pc.h"

#include "pc/pc.h"
#include "pc/virtual/dos_calendar.h"
#include "pc/virtual/host.h"
#include "pc/virtual/keyboard_buffer.h"
#include "pc/virtual/mouse_driver.h"
#include "pc/virtual/shown_frame.h"
#include "pc/virtual/video_adapter.h"
#include "pc/virtual/wait_pacing.h"

namespace {

bool powered_on = false;
std::int64_t clock_offset = 0;  // moved by int 21h 2Bh and 2Dh; the host's clock never is
wait_pacing::pace pace;

void power_on_state() {
    powered_on = true;
    video_adapter::reset();
    keyboard_buffer::clear();
    mouse_driver::power_on();
    shown_frame::reset();
    clock_offset = 0;
    pace = wait_pacing::pace();
}

// The host starts with the program's first call to the PC, so that a program that never uses
// the screen or the keys never touches the terminal.
inline void ensure_on() {
    if (powered_on) return;
    power_on_state();
    host::start();
}

// What the host's start left for the cursor's first use (virtual_pc::await_cursor_with).
void (*cursor_settle)(bool placed) = nullptr;

// Services that use the cursor's place: the host's first one comes before them. placed: the
// service moves the cursor to a place of its own.
inline void ensure_cursor(bool placed = false) {
    ensure_on();
    if (cursor_settle == nullptr) return;
    void (*settle)(bool) = cursor_settle;
    cursor_settle = nullptr;
    settle(placed);
}

std::int64_t now() { return host::local_moment() + clock_offset; }

void show_screen() {
    ensure_cursor();
    host::show(shown_frame::current(host::shows_pc_pointer()));
    shown_frame::shown();
}

// Time spent waiting for the user is no part of an animation.
void wait_for_user() {
    wait_pacing::break_off(&pace);
    host::wait_for_input(-1);
}

// Blocks until a keystroke is in the buffer, showing the screen before each wait. The pointer
// follows the mouse meanwhile.
void wait_for_keystroke() {
    mouse_driver::apply_before_keys();
    while (keyboard_buffer::count() == 0) {
        show_screen();
        wait_for_user();
        mouse_driver::apply_before_keys();
    }
}

// What a test for a keystroke sees: the screen is shown and the host is asked once, without
// waiting, for what has arrived; the mouse's state is brought up to date with it.
void look_for_keys() {
    show_screen();
    host::wait_for_input(0);
    mouse_driver::apply_before_keys();
}

std::uint16_t shift_flags() {
    std::uint16_t flags = host::shift_flags() & ~0x80u;
    if (keyboard_buffer::insert_on()) flags |= 0x80;
    return flags;
}

void teletype(std::uint8_t ch) {
    ensure_cursor();
    if (video_adapter::teletype(ch)) host::ring_bell();
}

}  // namespace

namespace virtual_pc {

void power_on() { power_on_state(); }
void clear_clock_offset() { clock_offset = 0; }
void await_cursor_with(void (*settle)(bool placed)) { cursor_settle = settle; }

}  // namespace virtual_pc

// ---- Video -----------------------------------------------------------------------------------

std::uint8_t pc_video_mode() {
    ensure_on();
    return video_adapter::mode;
}

std::uint8_t pc_peek(std::uint16_t segment, std::uint16_t offset) {
    ensure_on();
    return video_adapter::peek(segment, offset);
}

void pc_poke(std::uint16_t segment, std::uint16_t offset, std::uint8_t value) {
    ensure_on();
    video_adapter::poke(segment, offset, value);
}

void pc_poke_cells(std::uint16_t segment, std::uint16_t offset, const std::uint8_t* text,
                   std::uint16_t count, std::uint8_t attr) {
    ensure_on();
    video_adapter::poke_cells(segment, offset, text, count, attr);
}

void pc_set_cursor_position(std::uint8_t page, std::uint8_t row, std::uint8_t column) {
    // Page 0's cursor is the one shown.
    ensure_cursor(page == 0);
    video_adapter::set_cursor_position(page, row, column);
}

void pc_read_cursor(std::uint8_t page, std::uint8_t* row, std::uint8_t* column, std::uint8_t* start,
                    std::uint8_t* end) {
    ensure_cursor();
    video_adapter::read_cursor(page, row, column, start, end);
}

void pc_set_cursor_shape(std::uint8_t start, std::uint8_t end) {
    ensure_on();
    video_adapter::set_cursor_shape(start, end);
}

void pc_scroll_up(std::uint8_t left, std::uint8_t top, std::uint8_t right, std::uint8_t bottom,
                  std::uint8_t lines, std::uint8_t attr) {
    ensure_on();
    video_adapter::scroll(true, left, top, right, bottom, lines, attr);
}

void pc_scroll_down(std::uint8_t left, std::uint8_t top, std::uint8_t right, std::uint8_t bottom,
                    std::uint8_t lines, std::uint8_t attr) {
    ensure_on();
    video_adapter::scroll(false, left, top, right, bottom, lines, attr);
}

void pc_teletype(std::uint8_t ch) {
    ensure_on();
    teletype(ch);
}

// ---- Keyboard --------------------------------------------------------------------------------

std::uint16_t pc_read_keystroke() {
    ensure_on();
    for (;;) {
        wait_for_keystroke();
        std::uint16_t word;
        if (keyboard_buffer::front_standard(&word)) {
            keyboard_buffer::drop_front();
            return word;
        }
    }
}

bool pc_keystroke_waiting() {
    ensure_on();
    look_for_keys();
    std::uint16_t word;
    return keyboard_buffer::front_standard(&word);
}

std::uint8_t pc_shift_flags() {
    ensure_on();
    return static_cast<std::uint8_t>(shift_flags() & 0xFF);
}

std::uint16_t pc_read_keystroke_ext() {
    ensure_on();
    wait_for_keystroke();
    std::uint16_t word = keyboard_buffer::front();
    keyboard_buffer::drop_front();
    return word;
}

bool pc_keystroke_waiting_ext() {
    ensure_on();
    look_for_keys();
    return keyboard_buffer::count() > 0;
}

std::uint16_t pc_shift_flags_ext() {
    ensure_on();
    return shift_flags();
}

// ---- Mouse -----------------------------------------------------------------------------------

std::uint8_t pc_mouse_reset() {
    ensure_on();
    return static_cast<std::uint8_t>(mouse_driver::reset(host::mouse_on()));
}

void pc_mouse_show() {
    ensure_on();
    if (mouse_driver::buttons() > 0) mouse_driver::show();
}

void pc_mouse_hide() {
    ensure_on();
    if (mouse_driver::buttons() > 0) mouse_driver::hide();
}

std::uint8_t pc_mouse_state(std::int16_t* x, std::int16_t* y) {
    ensure_on();
    if (mouse_driver::buttons() == 0) {
        *x = *y = 0;
        return 0;
    }
    return static_cast<std::uint8_t>(mouse_driver::state(x, y));
}

void pc_mouse_set_position(std::int16_t x, std::int16_t y) {
    ensure_on();
    if (mouse_driver::buttons() > 0) mouse_driver::set_position(x, y);
}

std::uint16_t pc_mouse_presses(std::uint8_t button, std::int16_t* x, std::int16_t* y) {
    ensure_on();
    if (mouse_driver::buttons() == 0) {
        *x = *y = 0;
        return 0;
    }
    return static_cast<std::uint16_t>(mouse_driver::presses(button, x, y));
}

std::uint16_t pc_mouse_releases(std::uint8_t button, std::int16_t* x, std::int16_t* y) {
    ensure_on();
    if (mouse_driver::buttons() == 0) {
        *x = *y = 0;
        return 0;
    }
    return static_cast<std::uint16_t>(mouse_driver::releases(button, x, y));
}

void pc_mouse_limit_x(std::int16_t a, std::int16_t b) {
    ensure_on();
    if (mouse_driver::buttons() > 0) mouse_driver::limit_x(a, b);
}

void pc_mouse_limit_y(std::int16_t a, std::int16_t b) {
    ensure_on();
    if (mouse_driver::buttons() > 0) mouse_driver::limit_y(a, b);
}

// The host's reports wait in the driver's queue, and each one the program is handed changes the
// state: a drag that arrived in one read still comes cell by cell.
std::uint8_t pc_wait_for_input() {
    ensure_on();
    for (;;) {
        if (mouse_driver::buttons() > 0 && mouse_driver::apply_one()) return pc_input_mouse;
        if (keyboard_buffer::count() > 0) return pc_input_key;
        show_screen();
        wait_for_user();
    }
}

// ---- Clock -----------------------------------------------------------------------------------

void pc_get_date(std::uint16_t* year, std::uint8_t* month, std::uint8_t* day,
                 std::uint8_t* weekday) {
    ensure_on();
    dos_calendar::date_of(now(), year, month, day, weekday);
}

std::uint8_t pc_set_date(std::uint16_t year, std::uint8_t month, std::uint8_t day) {
    ensure_on();
    return dos_calendar::set_date(now(), year, month, day, &clock_offset);
}

void pc_get_time(std::uint8_t* hour, std::uint8_t* minute, std::uint8_t* second,
                 std::uint8_t* hundredths) {
    ensure_on();
    dos_calendar::time_of(now(), hour, minute, second, hundredths);
}

std::uint8_t pc_set_time(std::uint8_t hour, std::uint8_t minute, std::uint8_t second,
                         std::uint8_t hundredths) {
    ensure_on();
    return dos_calendar::set_time(now(), hour, minute, second, hundredths, &clock_offset);
}

void pc_wait_ms(std::uint16_t ms) {
    ensure_on();
    show_screen();
    host::sleep_until(wait_pacing::deadline(&pace, host::monotonic_us(), ms));
}

// ---- Standard output -------------------------------------------------------------------------

void pc_write_stdout(const char* bytes, std::size_t count) {
    ensure_on();
    if (!host::write_standard_output(bytes, count)) return;
    for (std::size_t i = 0; i < count; ++i) teletype(static_cast<std::uint8_t>(bytes[i]));
    show_screen();
}

// Only the stream is set up: the PC starts with the first byte written, not before.
void pc_attach_c_stdout() { host::attach_c_stdout(); }
