// The terminal host: the emulated PC shown on the controlling terminal and fed by its keys. The one
// place where the device (tty), the keys' way in (keys/) and the screen's way out (screen/) meet.
#include <langinfo.h>
#include <time.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "pc/posix/c_standard_output.h"
#include "pc/posix/posix_io.h"
#include "pc/terminal/keys/key_decoder.h"
#include "pc/terminal/keys/linux_keyboard.h"
#include "pc/terminal/keys/terminal_replies.h"
#include "pc/terminal/mouse_modes.h"
#include "pc/terminal/screen/renderer.h"
#include "pc/terminal/session_modes.h"
#include "pc/terminal/terminfo_file.h"
#include "pc/terminal/tty.h"
#include "pc/virtual/dos_calendar.h"
#include "pc/virtual/host.h"
#include "pc/virtual/input_events.h"
#include "pc/virtual/mouse_driver.h"
#include "pc/virtual/shift_keys.h"
#include "pc/virtual/shown_frame.h"
#include "pc/virtual/video_adapter.h"
#include "pc/virtual/virtual_pc.h"

namespace {

// Every piece of the host's state, in one place: what the terminal can do and was last sent, and
// the keys' decoder.

// How long a lone ESC waits for the rest of a sequence before it counts as the Esc key. With
// the kitty keyboard protocol nothing waits: the decoder never asks for the time-out.
constexpr long long escape_timeout_ms = 50;

// The screen's way out.
terminal_capabilities::capabilities caps;
locale_charset::charset charset = locale_charset::charset::utf8;
renderer::terminal shown;
// One buffer for every present: it keeps its capacity, so that a present allocates nothing.
std::string output;
// What the way back (tty::set_reset_sequence) was last made from: whether a cursor style and a
// cursor colour had been sent, and the lowest row drawn.
bool reset_style_sent = false;
bool reset_colour_sent = false;
int reset_below_row = -1;
// The terminal answered for its cursor colour (OSC 12) at start.
bool cursor_colour_answered = false;
// The start's questions went at that moment, and their answers are still to be taken.
long long questions_asked_ms = 0;
bool answers_awaited = false;
// The program placed its cursor before any other use of it: where the terminal's was, which the
// answers tell, no longer moves the program's.
bool cursor_placed = false;
// The renderer knows what the terminal shows: from the answers, or from a frame sent before them.
bool renderer_started = false;
int bells_pending = 0;
// Modes the host turns on for the session: they go with the next frame.
session_modes::modes modes;
// The terminal reports the mouse when asked.
bool mouse_available = false;
// The most rows and columns holding what the program drew that the terminal was too short or
// too narrow to show at once.
int rows_not_shown = 0;
int columns_not_shown = 0;
// Whether standard output is the terminal itself: -1 until first asked.
int stdout_is_terminal = -1;

// The keys' way in.
key_decoder::state decoder;
// The keys that TERM's terminfo entry declares, where the database has one: read when the first
// bytes come in, which is after the first screen.
declared_keys::table terminal_keys;
bool terminal_keys_read = false;
long long last_byte_at = 0;
// The Linux console tells the keys held down: -1 until the shift keys are first asked for.
int linux_console_keyboard = -1;

// The locale the character type comes from: the first of LC_ALL, LC_CTYPE and LANG that is set
// and not empty, as setlocale picks it.
const char* character_type_locale() {
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != 0) return value;
    }
    return nullptr;
}

void update_size() {
    int columns, rows;
    tty::size(&columns, &rows);
    const char* term = std::getenv("TERM");
    const char* colorterm = std::getenv("COLORTERM");
    const char* no_color = std::getenv("NO_COLOR");
    caps = terminal_capabilities::from_environment(term, colorterm, no_color, columns, rows);
    caps.charset = charset;
    caps.cursor_colour = cursor_colour_answered;
}

// A resize or a return from the shell leaves the terminal's contents unknown: everything the
// program wrote is sent again.
void handle_events() {
    unsigned events = tty::take_events();
    if (events & tty::continued) {
        tty::enter_raw();
        tty::send(session_modes::on_again(modes));
        key_decoder::forget_keys_held(&decoder);
        // The stop put back the terminal's own cursor.
        shown.cursor_hidden = false;
        shown.style = renderer::cursor_style::terminal_default;
    }
    if (events) {
        update_size();
        renderer::forget(&shown);
    }
}

// A cell the program drew: written, and showing something, so that a blank the terminal shows as
// its own loses nothing where it is not shown.
bool drawn(const video_adapter::view& screen, int x, int y) {
    int cell = y * video_adapter::columns + x;
    return screen.written[cell] &&
           renderer::shows_drawing(screen.page[cell * 2], screen.page[cell * 2 + 1]);
}

void count_cells_not_shown() {
    const video_adapter::view screen = video_adapter::display();
    int hidden_rows = 0, hidden_columns = 0;
    for (int y = caps.rows; y < video_adapter::rows; ++y) {
        for (int x = 0; x < video_adapter::columns; ++x) {
            if (drawn(screen, x, y)) {
                ++hidden_rows;
                break;
            }
        }
    }
    for (int x = caps.columns; x < video_adapter::columns; ++x) {
        for (int y = 0; y < video_adapter::rows; ++y) {
            if (drawn(screen, x, y)) {
                ++hidden_columns;
                break;
            }
        }
    }
    if (hidden_rows > rows_not_shown) rows_not_shown = hidden_rows;
    if (hidden_columns > columns_not_shown) columns_not_shown = hidden_columns;
}

// Nothing on the screen may say so, since the program owns every cell: said at exit, on the
// terminal the first message starts a line of its own rather than at the cursor. The way back
// already left the cursor at the start of the row below the drawing when anything was drawn, so
// only where nothing was does the message begin with a line feed: never a blank line between.
void report_not_shown(const char* too_few, int count, const char* unit, bool* line_started) {
    if (count == 0) return;
    std::fprintf(stderr, "%s%s: the terminal had too few %s: %d %s%s of the screen %s not shown\n",
                 isatty(2) && !*line_started ? "\n" : "", tty::program_name(), too_few, count, unit,
                 count == 1 ? "" : "s", count == 1 ? "was" : "were");
    *line_started = true;
}

void read_terminal_keys() {
    terminal_keys_read = true;
    if (terminfo_file::read_keys(std::getenv("TERM"), terminfo_file::from_environment(),
                                 &terminal_keys)) {
        key_decoder::drop_known(&terminal_keys);
        decoder.declared = &terminal_keys;
    }
}

// Keys and the mouse's reports go to the PC as they came, the one between the others.
void feed_decoder(const unsigned char* bytes, std::size_t count) {
    if (!terminal_keys_read) read_terminal_keys();
    last_byte_at = posix_io::monotonic_ms();
    // Room for every byte as an event, and for what was pending before them.
    input_events::event events[key_decoder::max_pending + 256];
    while (count > 0) {
        const std::size_t part = count < 256 ? count : 256;
        const std::size_t n = key_decoder::feed_events(&decoder, bytes, part, events,
                                                       sizeof events / sizeof events[0]);
        for (std::size_t i = 0; i < n; ++i) input_events::arrived(events[i]);
        bytes += part;
        count -= part;
    }
}

long long ms_since_last_byte() { return posix_io::monotonic_ms() - last_byte_at; }

bool escape_timed_out() {
    return key_decoder::waiting(&decoder) && ms_since_last_byte() >= escape_timeout_ms;
}

void flush_decoder() {
    std::uint16_t words[key_decoder::max_pending];
    const std::size_t n = key_decoder::timeout(&decoder, words, sizeof words / sizeof words[0]);
    for (std::size_t i = 0; i < n; ++i) input_events::arrived(input_events::key(words[i]));
}

void update_reset_sequence() {
    tty::set_reset_sequence(renderer::reset_sequence(shown, caps) + session_modes::off(modes));
}

// Keys that come after the kitty keyboard protocol's push come in its forms; those before it,
// whole, since the terminal's answers came after them: what they left pending is settled as it
// stands.
void keys_in_kitty_forms() {
    if (key_decoder::waiting(&decoder)) flush_decoder();
    decoder.kitty_keyboard = true;
}

void send_update(const renderer::screen& scr) {
    if (caps.rows < video_adapter::rows || caps.columns < video_adapter::columns)
        count_cells_not_shown();
    output.clear();
    // The modes go before the frame, in its write. What turns them off is in place before they
    // go on, for a signal that comes between.
    if (session_modes::pending(modes)) {
        const bool kitty_before = modes.kitty_sent;
        session_modes::send_pending(&modes, &output);
        update_reset_sequence();
        if (modes.kitty_sent && !kitty_before) keys_in_kitty_forms();
    }
    renderer::present(scr, &shown, caps, &output);
    output.append(static_cast<std::size_t>(bells_pending), '\a');
    bells_pending = 0;
    if (!output.empty()) tty::send(output);
    // The way back changes once a cursor style or colour has been sent, and with the lowest row
    // drawn, below which it leaves the cursor.
    if (shown.style_sent != reset_style_sent || shown.cursor_colour_sent != reset_colour_sent ||
        shown.lowest_drawn_row != reset_below_row) {
        reset_style_sent = shown.style_sent;
        reset_colour_sent = shown.cursor_colour_sent;
        reset_below_row = shown.lowest_drawn_row;
        update_reset_sequence();
    }
}

// The terminal's own pointer stands in for the PC's: the frame holds none.
renderer::screen screen_of(const shown_frame::frame& f) {
    renderer::screen scr;
    scr.page = f.page;
    scr.written = f.written;
    scr.cursor_x = f.cursor_x;
    scr.cursor_y = f.cursor_y;
    scr.shape_start = f.shape_start;
    scr.shape_end = f.shape_end;
    scr.monochrome = f.monochrome;
    scr.changed_from = f.changed_from;
    scr.changed_to = f.changed_to;
    return scr;
}

// The answers to the start's questions, taken when the program first needs what they tell: the
// cursor's place, the first frame, the keys, the mouse or the shift keys. Until then they travel
// while the program loads and draws.
void take_answers() {
    if (!answers_awaited) return;
    // Nothing the answers tell changes what a program that placed its cursor drew: that goes
    // first, and the rest of the answers' round trip is not part of the wait for the first screen.
    if (cursor_placed && !renderer_started) {
        renderer::start(&shown, false, 0, 0);
        renderer_started = true;
        handle_events();
        send_update(screen_of(shown_frame::current(false)));
    }
    answers_awaited = false;
    unsigned char typed[256];
    std::size_t typed_count = 0;
    terminal_replies::answers found;
    terminal_replies::await(questions_asked_ms, &found, typed, sizeof typed, &typed_count);
    cursor_colour_answered = found.cursor_colour;
    caps.cursor_colour = cursor_colour_answered;

    if (!renderer_started) {
        renderer::start(&shown, found.position, found.x, found.y);
        renderer_started = true;
    }
    // The program's cursor starts where the terminal's is, kept on the virtual screen.
    if (found.position && !cursor_placed) {
        int x = found.x < video_adapter::columns ? found.x : video_adapter::columns - 1;
        int y = found.y < video_adapter::rows ? found.y : video_adapter::rows - 1;
        video_adapter::set_cursor_position(0, static_cast<std::uint8_t>(y),
                                           static_cast<std::uint8_t>(x));
    }
    // xterm sends Alt-x as a character of its own unless told to send ESC x: told for the
    // session, and put back as it was.
    if (found.meta_sends_escape == 2) session_modes::want_dec(&modes, 1036);
    // A terminal with the kitty keyboard protocol reports every key, Esc and the modifier and
    // lock keys too, as a sequence with its event type: the flags are pushed for the session and
    // popped, which leaves the terminal's own as they were.
    if (found.kitty_keyboard) session_modes::want_kitty_keyboard(&modes);
    mouse_available =
        mouse_modes::available(found.sgr_mouse, found.button_tracking, std::getenv("TERM"));
    update_reset_sequence();
    // Keys typed during the questions, in the terminal's own forms.
    if (typed_count > 0) feed_decoder(typed, typed_count);
}

// The cursor's first use: one that places it needs no answer yet.
void settle_cursor(bool placed) {
    if (placed)
        cursor_placed = true;
    else
        take_answers();
}

// Last present: the cursor is left visible where the program's cursor is (held on the shown
// part of the screen), then the terminal's own looks and modes come back: what the terminal shows
// is known now, so only what differs from its own is put back, and only the modes that went on.
void at_exit() {
    // The answers are taken even when nothing needed them, lest the shell read them as typed.
    take_answers();
    handle_events();
    session_modes::drop_pending(&modes);
    renderer::screen scr = screen_of(shown_frame::current(false));
    int columns = caps.columns < video_adapter::columns ? caps.columns : video_adapter::columns;
    int rows = caps.rows < video_adapter::rows ? caps.rows : video_adapter::rows;
    if (scr.cursor_x >= columns) scr.cursor_x = columns - 1;
    if (scr.cursor_y >= rows) scr.cursor_y = rows - 1;
    scr.shape_start &= ~0x20;
    send_update(scr);
    tty::set_reset_sequence(renderer::exit_sequence(shown, caps) + session_modes::off(modes));
    tty::restore();
    bool line_started = reset_below_row >= 0;
    report_not_shown("rows", rows_not_shown, "row", &line_started);
    report_not_shown("columns", columns_not_shown, "column", &line_started);
}

}  // namespace

namespace host {

void start() {
    tty::open_terminal();
    // Only the character type is taken from the locale: it says what the terminal reads. Its
    // name mostly tells it (C.UTF-8, en_GB.UTF-8), and then the locale's data (a 128 KB table
    // and the converters' cache, mapped for the whole session) stay unloaded.
    if (!locale_charset::of_locale_name(character_type_locale(), &charset)) {
        std::setlocale(LC_CTYPE, "");
        charset = locale_charset::of_codeset(nl_langinfo(CODESET));
    }
    decoder.charset = charset;
    last_byte_at = posix_io::monotonic_ms();
    update_size();
    // The questions go first, so that their answers travel while the rest of the start, the
    // program's loading and its first drawing go on.
    // The cursor's colour is asked of terminals with colours only: the Linux console would show
    // the question's text, and a terminal without colours has none to give the cursor.
    bool ask_cursor_colour = caps.colours == terminal_capabilities::colour_mode::ansi16 ||
                             caps.colours == terminal_capabilities::colour_mode::truecolor;
    questions_asked_ms = terminal_replies::ask(ask_cursor_colour);
    answers_awaited = true;
    virtual_pc::await_cursor_with(settle_cursor);
    output.reserve(65536);
    std::atexit(at_exit);
}

bool shows_pc_pointer() { return false; }

void show(const shown_frame::frame& frame) {
    take_answers();
    handle_events();
    send_update(screen_of(frame));
}

// A sequence left incomplete is settled only when the escape time-out has passed and nothing more
// is there to read: bytes that were already waiting while the program was busy (a save on a slow
// disk, say, with a key held down) arrived in time, even when a read cut their sequence in two.
void wait_for_input(int timeout_ms) {
    take_answers();
    if (key_decoder::waiting(&decoder)) {
        long long left = escape_timeout_ms - ms_since_last_byte();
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

// The mouse modes join the session's modes: on with the next frame, off again on every way out
// and around a stop, on again after it. A terminal selects text with Shift held while they are on.
int mouse_on() {
    take_answers();
    if (!mouse_available) return 0;
    session_modes::want_dec(&modes, mouse_modes::button_tracking);
    session_modes::want_dec(&modes, mouse_modes::sgr_form);
    return mouse_driver::max_buttons;
}

std::uint16_t shift_flags() {
    take_answers();
    if (decoder.kitty_keyboard) return key_decoder::shift_flags(&decoder);
    if (linux_console_keyboard < 0)
        linux_console_keyboard = linux_keyboard::answers(tty::descriptor());
    if (!linux_console_keyboard) return 0;
    return shift_keys::bios_flags(linux_keyboard::keys(tty::descriptor()));
}

std::int64_t local_moment() {
    timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    tm local;
    localtime_r(&ts.tv_sec, &local);
    return dos_calendar::to_moment(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                   local.tm_hour, local.tm_min, local.tm_sec,
                                   static_cast<int>(ts.tv_nsec / 10000000L));
}

std::int64_t monotonic_us() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

void sleep_until(std::int64_t moment_us) {
    const timespec until = {static_cast<time_t>(moment_us / 1000000),
                            static_cast<long>(moment_us % 1000000) * 1000};
    // A signal (a resize, say) must not cut the wait short: sleep on until the deadline.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
}

void ring_bell() { ++bells_pending; }

bool write_standard_output(const char* bytes, std::size_t count) {
    if (stdout_is_terminal < 0) stdout_is_terminal = tty::is_stdout();
    if (stdout_is_terminal) return true;
    posix_io::write_all(1, bytes, count);
    return false;
}

void attach_c_stdout() { c_standard_output::attach(); }

}  // namespace host
