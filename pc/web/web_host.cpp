// The web host: the emulated PC in a browser page. The program runs as WebAssembly and blocks in
// its waits through Asyncify: a wait hands control back to the page until a key event or a timer
// wakes it. The page (page.js) draws the pixels, turns key events into calls of web_key and keeps
// the files; everything else is the emulated PC's own.
#include <emscripten/emscripten.h>

#include <cstdint>

#include "pc/virtual/cp437_utf8.h"
#include "pc/virtual/dos_calendar.h"
#include "pc/virtual/host.h"
#include "pc/virtual/input_events.h"
#include "pc/virtual/keyboard_buffer.h"
#include "pc/virtual/mouse_driver.h"
#include "pc/virtual/shown_frame.h"
#include "pc/virtual/video_adapter.h"
#include "pc/web/cell_painter.h"
#include "pc/web/web_display.h"
#include "pc/web/web_keys.h"
#include "pc/web/web_standard_output.h"

// clang-format off
EM_ASYNC_JS(void, web_wait, (int timeout_ms), {
    await zokPage.waitForKeys(timeout_ms);
});
EM_ASYNC_JS(void, web_sleep, (int ms), {
    await new Promise((resolve) => setTimeout(resolve, ms));
});
EM_JS(void, web_ring_bell, (), {
    zokPage.bell();
});
EM_JS(void, web_local_time, (int* parts), {
    const now = new Date();
    HEAP32.set([now.getFullYear(), now.getMonth() + 1, now.getDate(), now.getHours(),
                now.getMinutes(), now.getSeconds(), Math.floor(now.getMilliseconds() / 10)],
               parts >> 2);
});
// clang-format on

namespace {

web_keys::state keys;
char key_code[32];
double last_yield_ms = 0;
// How long the program may run without handing control back: past this the page would stop
// answering, and keys, blinking and the storage would wait for it.
constexpr double longest_run_ms = 15;

void wait(int timeout_ms) {
    web_wait(timeout_ms);
    last_yield_ms = emscripten_get_now();
}

// A key does not cut this one short.
void sleep_for(int ms) {
    web_sleep(ms);
    last_yield_ms = emscripten_get_now();
}

}  // namespace

namespace host {

void start() {}

// The page shows the PC's pointer: a browser's own is over the page, not over a cell.
bool shows_pc_pointer() { return true; }

void show(const shown_frame::frame& frame) { web_display::show(frame); }

// A look (timeout 0) hands control back only now and then, so that a program that polls for keys
// runs at full speed and still lets the page see them.
void wait_for_input(int timeout_ms) {
    if (timeout_ms == 0 && emscripten_get_now() - last_yield_ms < longest_run_ms) return;
    wait(timeout_ms);
}

std::uint16_t shift_flags() { return web_keys::shift_flags(keys); }

std::int64_t local_moment() {
    int t[7];
    web_local_time(t);
    return dos_calendar::to_moment(t[0], t[1], t[2], t[3], t[4], t[5], t[6]);
}

std::int64_t monotonic_us() { return static_cast<std::int64_t>(emscripten_get_now() * 1000); }

// A wait shorter than a millisecond is not handed to the page's timer, unless the program has
// run too long without handing control back.
void sleep_until(std::int64_t moment_us) {
    const double now = emscripten_get_now();
    const double left = static_cast<double>(moment_us) / 1000 - now;
    if (left >= 1 || now - last_yield_ms >= longest_run_ms) {
        sleep_for(left > 0 ? static_cast<int>(left) : 0);
    }
}

void ring_bell() { web_ring_bell(); }

// A page has a pointer (a mouse, a pad or a finger): the canvas's pointer events are its reports.
int mouse_on() { return mouse_driver::max_buttons; }

// The page is the console: the PC teletypes what the program writes.
bool write_standard_output(const char*, std::size_t) { return true; }

// The C library's output (printf, puts) becomes the PC's, on the screen as in a terminal.
void attach_c_stdout() { web_standard_output::attach(); }

}  // namespace host

// What the page calls: key events, the blink timer, and what window.pc reads.
extern "C" {

EMSCRIPTEN_KEEPALIVE char* web_key_code() { return key_code; }

// A key event, its KeyboardEvent.code in web_key_code(): 1 when the browser must leave it alone.
EMSCRIPTEN_KEEPALIVE int web_key(int down, int character, int locks) {
    key_code[sizeof key_code - 1] = '\0';
    web_keys::result r = web_keys::key_event(&keys, key_code, down != 0,
                                             static_cast<std::uint32_t>(character),
                                             static_cast<unsigned>(locks));
    if (r.word != 0) input_events::arrived(input_events::key(r.word));
    return r.for_the_pc ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int web_keys_waiting() { return static_cast<int>(keyboard_buffer::count()); }

// A pointer event on the canvas: the cell it is over and the buttons down (bit 0 the primary
// button, the PC's left, 1 the secondary, the right, 2 the middle one), as PointerEvent.buttons
// has them.
EMSCRIPTEN_KEEPALIVE void web_mouse(int column, int row, int buttons) {
    input_events::arrived(input_events::mouse(column, row, buttons));
}

EMSCRIPTEN_KEEPALIVE int web_mouse_waiting() { return mouse_driver::reports_waiting(); }

EMSCRIPTEN_KEEPALIVE void web_forget_keys() { web_keys::forget_keys_held(&keys); }

EMSCRIPTEN_KEEPALIVE void web_blink(int cursor_on, int characters_on) {
    web_display::blink(cursor_on != 0, characters_on != 0);
}

EMSCRIPTEN_KEEPALIVE void web_show() {
    web_display::show(shown_frame::current(true));
    shown_frame::shown();
}

// Whether the cursor is drawn at all (its shape may hide it).
EMSCRIPTEN_KEEPALIVE int web_cursor_visible() {
    const video_adapter::view v = video_adapter::display();
    return cell_painter::cursor_of(v.cursor_x, v.cursor_y, v.shape_start, v.shape_end).visible;
}

EMSCRIPTEN_KEEPALIVE const std::uint8_t* web_page() { return video_adapter::display().page; }

// The glyph a byte of the page shows, as Unicode: the page's copy of the screen in words is made
// of these, so that a screen reader hears what a user sees.
EMSCRIPTEN_KEEPALIVE std::uint32_t web_glyph(int byte) {
    return cp437_utf8::glyph(static_cast<std::uint8_t>(byte));
}

// The cursor as window.pc tells it: column, row, shape start and end, a byte each.
EMSCRIPTEN_KEEPALIVE std::uint32_t web_cursor() {
    const video_adapter::view v = video_adapter::display();
    return static_cast<std::uint32_t>(v.cursor_x) | static_cast<std::uint32_t>(v.cursor_y) << 8 |
           static_cast<std::uint32_t>(v.shape_start) << 16 |
           static_cast<std::uint32_t>(v.shape_end) << 24;
}

}  // extern "C"
