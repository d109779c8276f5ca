// The terminal front: the virtual PC's video, keyboard, clock, wait and console output services
// on the shared adapter, shown on the controlling terminal and fed by its keys.
#include <errno.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "pc/virtual/dos_calendar.h"
#include "pc/virtual/keystroke_words.h"
#include "pc/pc.h"
#include "pc/terminal/key_decoder.h"
#include "pc/terminal/linux_keyboard.h"
#include "pc/terminal/renderer.h"
#include "pc/terminal/tty.h"
#include "pc/virtual/video_adapter.h"

namespace {

bool started = false;
renderer::capabilities caps;
renderer::terminal shown;
bool stdout_is_terminal = false;
bool linux_keyboard = false;
int bells_pending = 0;

// The BIOS keyboard buffer; a key that finds it full is lost, as on the PC.
constexpr std::size_t key_capacity = 256;
std::uint16_t key_buffer[key_capacity];
std::size_t key_head = 0, key_count = 0;
bool insert_on = false;
key_decoder decoder;
timespec last_byte_at;
// How long a lone ESC waits for the rest of a sequence before it counts as the Esc key.
constexpr long escape_timeout_ms = 50;

std::int64_t clock_offset = 0;

void start_up();

inline void ensure_started() {
    if (!started) start_up();
}

void update_size() {
    int columns, rows;
    tty::size(&columns, &rows);
    const char* term = std::getenv("TERM");
    const char* colorterm = std::getenv("COLORTERM");
    caps = renderer::capabilities_from_environment(term, colorterm, columns, rows);
}

// A resize or a return from the shell leaves the terminal's contents unknown: everything the
// program wrote is sent again.
void handle_events() {
    unsigned events = tty::take_events();
    if (events & tty::continued) {
        tty::enter_raw();
        // The stop put back the terminal's own cursor.
        shown.cursor_hidden = false;
        shown.style = renderer::cursor_style::terminal_default;
    }
    if (events) {
        update_size();
        renderer::forget(&shown);
    }
}

void send_update(const renderer::screen& scr) {
    std::string out = renderer::present(scr, &shown, caps);
    out.append(static_cast<std::size_t>(bells_pending), '\a');
    bells_pending = 0;
    if (!out.empty()) tty::send(out);
    tty::set_reset_sequence(renderer::reset_sequence(shown, caps));
}

renderer::screen current_screen() {
    renderer::screen scr;
    scr.page = video_adapter::page;
    scr.written = video_adapter::written;
    scr.cursor_x = video_adapter::cursor_column[0];
    scr.cursor_y = video_adapter::cursor_row[0];
    scr.shape_start = video_adapter::shape_start;
    scr.shape_end = video_adapter::shape_end;
    scr.shape_changed = video_adapter::shape_changed;
    scr.monochrome = video_adapter::mode == 7;
    return scr;
}

void present() {
    handle_events();
    send_update(current_screen());
}

// Last present: the cursor is left visible where the program's cursor is (held on the shown
// part of the screen), then the terminal's own looks and modes come back.
void at_exit() {
    handle_events();
    renderer::screen scr = current_screen();
    int columns = caps.columns < video_adapter::columns ? caps.columns : video_adapter::columns;
    int rows = caps.rows < video_adapter::rows ? caps.rows : video_adapter::rows;
    if (scr.cursor_x >= columns) scr.cursor_x = columns - 1;
    if (scr.cursor_y >= rows) scr.cursor_y = rows - 1;
    scr.shape_changed = false;
    send_update(scr);
    tty::restore();
}

void queue_keystroke(std::uint16_t word) {
    // The BIOS keeps the Insert state itself, toggled as the key is pressed.
    if (word == 0x52E0 || word == 0x5200) insert_on = !insert_on;
    if (key_count == key_capacity) return;
    key_buffer[(key_head + key_count) % key_capacity] = word;
    ++key_count;
}

void drop_keystroke() {
    key_head = (key_head + 1) % key_capacity;
    --key_count;
}

void queue_decoded(const std::uint16_t* words, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) queue_keystroke(words[i]);
}

void feed_decoder(const unsigned char* bytes, std::size_t count) {
    clock_gettime(CLOCK_MONOTONIC, &last_byte_at);
    // Room for every byte as a keystroke, and for what was pending before them.
    std::uint16_t words[sizeof decoder.pending + 256];
    while (count > 0) {
        std::size_t part = count < 256 ? count : 256;
        queue_decoded(
            words, key_decoder_feed(&decoder, bytes, part, words, sizeof words / sizeof words[0]));
        bytes += part;
        count -= part;
    }
}

long ms_since_last_byte() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (now.tv_sec - last_byte_at.tv_sec) * 1000L +
           (now.tv_nsec - last_byte_at.tv_nsec) / 1000000L;
}

bool escape_timed_out() {
    return key_decoder_waiting(&decoder) && ms_since_last_byte() >= escape_timeout_ms;
}

void flush_decoder() {
    std::uint16_t words[sizeof decoder.pending];
    queue_decoded(words, key_decoder_timeout(&decoder, words, sizeof words / sizeof words[0]));
}

// Takes what the terminal has sent, waiting up to timeout_ms for it (-1: until something
// happens). A sequence left incomplete is settled only when the escape time-out has passed and
// nothing more is there to read: bytes that were already waiting while the program was busy (a
// save on a slow disk, say, with a key held down) arrived in time, even when a read cut their
// sequence in two.
void take_input(int timeout_ms) {
    if (key_decoder_waiting(&decoder)) {
        long left = escape_timeout_ms - ms_since_last_byte();
        if (left < 0) left = 0;
        if (timeout_ms < 0 || timeout_ms > left) timeout_ms = static_cast<int>(left);
    }
    unsigned char bytes[256];
    std::size_t n = tty::read_input(bytes, sizeof bytes, timeout_ms);
    // A signal or a resize may have ended the wait with bytes still unread: look once more.
    if (n == 0 && escape_timed_out()) n = tty::read_input(bytes, sizeof bytes, 0);
    if (n > 0) {
        feed_decoder(bytes, n);
    } else if (escape_timed_out()) {
        flush_decoder();
    }
}

void wait_for_keystroke() {
    while (key_count == 0) {
        present();
        take_input(-1);
    }
}

// The standard service's view of the buffer: words it does not know are taken out and skipped.
bool front_standard(std::uint16_t* word) {
    while (key_count > 0) {
        if (standard_keystroke(key_buffer[key_head], word)) return true;
        drop_keystroke();
    }
    return false;
}

std::int64_t host_moment() {
    timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    tm local;
    localtime_r(&ts.tv_sec, &local);
    return dos_calendar::to_moment(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                   local.tm_hour, local.tm_min, local.tm_sec,
                                   static_cast<int>(ts.tv_nsec / 10000000L));
}

std::int64_t now() { return host_moment() + clock_offset; }

void start_up() {
    started = true;
    tty::open_terminal();
    video_adapter::reset();
    key_decoder_reset(&decoder);
    clock_gettime(CLOCK_MONOTONIC, &last_byte_at);
    update_size();

    // The program's cursor starts where the terminal's is, kept on the virtual screen.
    int x = 0, y = 0;
    unsigned char typed[256];
    std::size_t typed_count = 0;
    bool known = tty::query_cursor(&x, &y, typed, sizeof typed, &typed_count);
    renderer::start(&shown, known, x, y);
    if (known) {
        video_adapter::cursor_column[0] =
            static_cast<std::uint8_t>(x < video_adapter::columns ? x : video_adapter::columns - 1);
        video_adapter::cursor_row[0] =
            static_cast<std::uint8_t>(y < video_adapter::rows ? y : video_adapter::rows - 1);
    }
    if (typed_count > 0) feed_decoder(typed, typed_count);

    stdout_is_terminal = tty::is_stdout();
    linux_keyboard = linux_keyboard_answers(tty::descriptor());
    tty::set_reset_sequence(renderer::reset_sequence(shown, caps));
    std::atexit(at_exit);
}

std::uint16_t shift_flags() {
    std::uint16_t flags = linux_keyboard ? linux_keyboard_shift_flags(tty::descriptor()) : 0;
    if (insert_on) flags |= 0x80;
    return flags;
}

}  // namespace

// ---- Video -----------------------------------------------------------------------------------

std::uint8_t pc_video_mode() {
    ensure_started();
    return video_adapter::mode;
}

std::uint8_t pc_peek(std::uint16_t segment, std::uint16_t offset) {
    ensure_started();
    return video_adapter::peek(segment, offset);
}

void pc_poke(std::uint16_t segment, std::uint16_t offset, std::uint8_t value) {
    ensure_started();
    video_adapter::poke(segment, offset, value);
}

void pc_set_cursor_position(std::uint8_t page, std::uint8_t row, std::uint8_t column) {
    ensure_started();
    video_adapter::set_cursor_position(page, row, column);
}

void pc_read_cursor(std::uint8_t page, std::uint8_t* row, std::uint8_t* column, std::uint8_t* start,
                    std::uint8_t* end) {
    ensure_started();
    video_adapter::read_cursor(page, row, column, start, end);
}

void pc_set_cursor_shape(std::uint8_t start, std::uint8_t end) {
    ensure_started();
    video_adapter::set_cursor_shape(start, end);
}

void pc_scroll_up(std::uint8_t left, std::uint8_t top, std::uint8_t right, std::uint8_t bottom,
                  std::uint8_t lines, std::uint8_t attr) {
    ensure_started();
    video_adapter::scroll(true, left, top, right, bottom, lines, attr);
}

void pc_scroll_down(std::uint8_t left, std::uint8_t top, std::uint8_t right, std::uint8_t bottom,
                    std::uint8_t lines, std::uint8_t attr) {
    ensure_started();
    video_adapter::scroll(false, left, top, right, bottom, lines, attr);
}

void pc_teletype(std::uint8_t ch) {
    ensure_started();
    if (video_adapter::teletype(ch)) ++bells_pending;
}

// ---- Keyboard --------------------------------------------------------------------------------

std::uint16_t pc_read_keystroke() {
    ensure_started();
    for (;;) {
        wait_for_keystroke();
        std::uint16_t word;
        if (front_standard(&word)) {
            drop_keystroke();
            return word;
        }
    }
}

bool pc_keystroke_waiting() {
    ensure_started();
    present();
    take_input(0);
    std::uint16_t word;
    return front_standard(&word);
}

std::uint8_t pc_shift_flags() {
    ensure_started();
    return static_cast<std::uint8_t>(shift_flags() & 0xFF);
}

std::uint16_t pc_read_keystroke_ext() {
    ensure_started();
    wait_for_keystroke();
    std::uint16_t word = key_buffer[key_head];
    drop_keystroke();
    return word;
}

bool pc_keystroke_waiting_ext() {
    ensure_started();
    present();
    take_input(0);
    return key_count > 0;
}

std::uint16_t pc_shift_flags_ext() {
    ensure_started();
    return shift_flags();
}

// ---- Clock -----------------------------------------------------------------------------------

void pc_get_date(std::uint16_t* year, std::uint8_t* month, std::uint8_t* day,
                 std::uint8_t* weekday) {
    ensure_started();
    dos_calendar::date_of(now(), year, month, day, weekday);
}

std::uint8_t pc_set_date(std::uint16_t year, std::uint8_t month, std::uint8_t day) {
    ensure_started();
    return dos_calendar::set_date(now(), year, month, day, &clock_offset);
}

void pc_get_time(std::uint8_t* hour, std::uint8_t* minute, std::uint8_t* second,
                 std::uint8_t* hundredths) {
    ensure_started();
    dos_calendar::time_of(now(), hour, minute, second, hundredths);
}

std::uint8_t pc_set_time(std::uint8_t hour, std::uint8_t minute, std::uint8_t second,
                         std::uint8_t hundredths) {
    ensure_started();
    return dos_calendar::set_time(now(), hour, minute, second, hundredths, &clock_offset);
}

void pc_wait_ms(std::uint16_t ms) {
    ensure_started();
    present();
    timespec left = {ms / 1000, static_cast<long>(ms % 1000) * 1000000L};
    // A signal (a resize, say) must not cut the wait short: sleep on for what remains.
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

// ---- Standard output -------------------------------------------------------------------------

void pc_write_stdout(const char* bytes, std::size_t count) {
    ensure_started();
    if (stdout_is_terminal) {
        for (std::size_t i = 0; i < count; ++i) {
            if (video_adapter::teletype(static_cast<std::uint8_t>(bytes[i]))) ++bells_pending;
        }
        present();
        return;
    }
    while (count > 0) {
        ssize_t n = write(1, bytes, count);
        if (n > 0) {
            bytes += n;
            count -= static_cast<std::size_t>(n);
        } else if (!(n < 0 && errno == EINTR)) {
            return;
        }
    }
}
