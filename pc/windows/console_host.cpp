// The Windows console host: the emulated PC shown in the console's cells and fed by its input
// records. The one place where the console (console_session), the keys' way in (console_keys)
// and the cells' way out (console_cells) meet. The PC's screen is an 80 x 25 area of the screen
// buffer, from the top-left of the window as the program found it.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "pc/pc_rules.h"
#include "pc/virtual/dos_calendar.h"
#include "pc/virtual/host.h"
#include "pc/virtual/input_events.h"
#include "pc/virtual/mouse_driver.h"
#include "pc/virtual/shown_frame.h"
#include "pc/pc.h"
#include "pc/virtual/video_adapter.h"
#include "pc/windows/c_standard_output.h"
#include "pc/windows/console_cells.h"
#include "pc/windows/console_keys.h"
#include "pc/windows/console_session.h"

namespace {

static_assert(sizeof(console_cells::cell) == sizeof(CHAR_INFO), "a cell is a CHAR_INFO");

// Every piece of the host's state, in one place.

// Where the PC's screen begins in the screen buffer, and how much of it the console shows.
COORD origin = {0, 0};
int shown_columns = pc_rules::columns, shown_rows = pc_rules::rows;
// The console was resized: everything drawn is written again.
bool write_everything = false;
// What the console's cursor was last set to.
console_cells::cursor cursor_set = {-1, -1, 0, false};
bool cursor_info_set = false;
console_cells::run runs[console_cells::most_runs];
console_cells::cell cells[pc_rules::columns * pc_rules::rows];
// The most rows and columns holding what the program drew that the console was too short or too
// narrow to show.
int rows_not_shown = 0, columns_not_shown = 0;
bool stdout_is_console = false;
bool mouse_reporting = false;
console_keys::state keys;
LARGE_INTEGER counter_frequency;

void take_size() {
    CONSOLE_SCREEN_BUFFER_INFO buffer;
    if (!GetConsoleScreenBufferInfo(console_session::output(), &buffer)) return;
    int columns = buffer.srWindow.Right - origin.X + 1;
    int rows = buffer.srWindow.Bottom - origin.Y + 1;
    if (columns > buffer.dwSize.X - origin.X) columns = buffer.dwSize.X - origin.X;
    if (rows > buffer.dwSize.Y - origin.Y) rows = buffer.dwSize.Y - origin.Y;
    shown_columns = columns < 0 ? 0 : columns > pc_rules::columns ? pc_rules::columns : columns;
    shown_rows = rows < 0 ? 0 : rows > pc_rules::rows ? pc_rules::rows : rows;
}

void count_cells_not_shown(const shown_frame::frame& f) {
    int hidden_rows = 0, hidden_columns = 0;
    for (int y = shown_rows; y < pc_rules::rows; ++y) {
        for (int x = 0; x < pc_rules::columns; ++x) {
            if (f.written[y * pc_rules::columns + x]) {
                ++hidden_rows;
                break;
            }
        }
    }
    for (int x = shown_columns; x < pc_rules::columns; ++x) {
        for (int y = 0; y < pc_rules::rows; ++y) {
            if (f.written[y * pc_rules::columns + x]) {
                ++hidden_columns;
                break;
            }
        }
    }
    if (hidden_rows > rows_not_shown) rows_not_shown = hidden_rows;
    if (hidden_columns > columns_not_shown) columns_not_shown = hidden_columns;
}

int lowest_written_row(const shown_frame::frame& f) {
    for (int y = shown_rows - 1; y >= 0; --y) {
        for (int x = 0; x < shown_columns; ++x) {
            if (f.written[y * pc_rules::columns + x]) return y;
        }
    }
    return -1;
}

void write_frame(const shown_frame::frame& f) {
    if (shown_columns <= 0 || shown_rows <= 0) return;
    if (shown_rows < pc_rules::rows || shown_columns < pc_rules::columns) count_cells_not_shown(f);
    HANDLE out = console_session::output();
    const std::size_t n =
        console_cells::runs_of(f, shown_columns, shown_rows, write_everything, runs, cells);
    write_everything = false;
    for (std::size_t i = 0; i < n; ++i) {
        const console_cells::run& r = runs[i];
        SMALL_RECT area = {static_cast<SHORT>(origin.X + r.x), static_cast<SHORT>(origin.Y + r.y),
                           static_cast<SHORT>(origin.X + r.x + r.count - 1),
                           static_cast<SHORT>(origin.Y + r.y)};
        WriteConsoleOutputW(out, reinterpret_cast<const CHAR_INFO*>(cells),
                            {pc_rules::columns, pc_rules::rows},
                            {static_cast<SHORT>(r.x), static_cast<SHORT>(r.y)}, &area);
    }
    const console_cells::cursor c = console_cells::cursor_of(f, shown_columns, shown_rows);
    if (c.x != cursor_set.x || c.y != cursor_set.y) {
        SetConsoleCursorPosition(out, {static_cast<SHORT>(origin.X + c.x),
                                       static_cast<SHORT>(origin.Y + c.y)});
    }
    if (!cursor_info_set || c.size != cursor_set.size || c.visible != cursor_set.visible) {
        CONSOLE_CURSOR_INFO info = {c.size, c.visible ? TRUE : FALSE};
        SetConsoleCursorInfo(out, &info);
        cursor_info_set = true;
    }
    cursor_set = c;
    if (n > 0) {
        const int lowest = lowest_written_row(f);
        console_session::set_lowest_drawn_row(lowest < 0 ? -1 : origin.Y + lowest);
    }
}

const char* program_name() {
    static char name[MAX_PATH];
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return "zokedit";
    const char* base = path;
    for (const char* p = path; *p; ++p) {
        if (*p == '\\' || *p == '/') base = p + 1;
    }
    std::snprintf(name, sizeof name, "%s", base);
    char* dot = std::strrchr(name, '.');
    if (dot != nullptr && _stricmp(dot, ".exe") == 0) *dot = '\0';
    return name;
}

void report_not_shown(const char* too_few, int count, const char* unit) {
    if (count == 0) return;
    std::fprintf(stderr, "%s: the console had too few %s: %d %s%s of the screen %s not shown\n",
                 program_name(), too_few, count, unit, count == 1 ? "" : "s",
                 count == 1 ? "was" : "were");
}

// Last present: the drawing as it stands, then the console as it was, with its cursor below it.
void at_exit() {
    console_session::lock();
    take_size();
    write_frame(shown_frame::current(false));
    console_session::give_back();
    console_session::unlock();
    report_not_shown("rows", rows_not_shown, "row");
    report_not_shown("columns", columns_not_shown, "column");
}

void take_key(const KEY_EVENT_RECORD& k) {
    console_keys::record r;
    r.down = k.bKeyDown != FALSE;
    r.repeat = k.wRepeatCount;
    r.virtual_key = k.wVirtualKeyCode;
    r.scan_code = k.wVirtualScanCode;
    r.character = k.uChar.UnicodeChar;
    r.control_state = k.dwControlKeyState;
    std::uint16_t words[console_keys::most_words];
    const std::size_t n = console_keys::words_of(&keys, r, words);
    for (std::size_t i = 0; i < n; ++i) input_events::arrived(input_events::key(words[i]));
}

int clamp(int v, int low, int high) { return v < low ? low : v > high ? high : v; }

// The console's pointer stands in for the PC's: its cell, and the buttons down (the console's
// bits are the driver's: left 1, right 2, the middle one 4). The wheel is no PC mouse's.
void take_mouse(const MOUSE_EVENT_RECORD& m) {
    if (m.dwEventFlags & (MOUSE_WHEELED | MOUSE_HWHEELED)) return;
    const int x = clamp(m.dwMousePosition.X - origin.X, 0, pc_rules::columns - 1);
    const int y = clamp(m.dwMousePosition.Y - origin.Y, 0, pc_rules::rows - 1);
    input_events::arrived(input_events::mouse(x, y, static_cast<int>(m.dwButtonState & 7)));
}

}  // namespace

extern "C" void c_standard_output_write(const char* bytes, size_t count) {
    pc_write_stdout(bytes, count);
}

namespace host {

void start() {
    if (!console_session::open()) {
        std::fprintf(stderr, "%s: no console to show the screen in (run it in a console window)\n",
                     program_name());
        std::exit(1);
    }
    QueryPerformanceFrequency(&counter_frequency);
    CONSOLE_SCREEN_BUFFER_INFO buffer;
    GetConsoleScreenBufferInfo(console_session::output(), &buffer);
    origin = {buffer.srWindow.Left, buffer.srWindow.Top};
    take_size();
    // The program's cursor starts where the console's is, kept on the virtual screen.
    const int x = clamp(buffer.dwCursorPosition.X - origin.X, 0, pc_rules::columns - 1);
    const int y = clamp(buffer.dwCursorPosition.Y - origin.Y, 0, pc_rules::rows - 1);
    video_adapter::set_cursor_position(0, static_cast<std::uint8_t>(y),
                                       static_cast<std::uint8_t>(x));
    console_session::set_input_mode(false);
    DWORD mode;
    stdout_is_console = GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0;
    std::atexit(at_exit);
}

bool shows_pc_pointer() { return false; }

void show(const shown_frame::frame& frame) {
    console_session::lock();
    write_frame(frame);
    console_session::unlock();
}

void wait_for_input(int timeout_ms) {
    HANDLE in = console_session::input();
    if (WaitForSingleObject(in, timeout_ms < 0 ? INFINITE : static_cast<DWORD>(timeout_ms)) !=
        WAIT_OBJECT_0) {
        return;
    }
    INPUT_RECORD records[64];
    DWORD waiting = 0, got = 0;
    if (!GetNumberOfConsoleInputEvents(in, &waiting) || waiting == 0) return;
    if (!ReadConsoleInputW(in, records, waiting < 64 ? waiting : 64, &got)) return;
    for (DWORD i = 0; i < got; ++i) {
        const INPUT_RECORD& r = records[i];
        if (r.EventType == KEY_EVENT) {
            take_key(r.Event.KeyEvent);
        } else if (r.EventType == MOUSE_EVENT && mouse_reporting) {
            take_mouse(r.Event.MouseEvent);
        } else if (r.EventType == WINDOW_BUFFER_SIZE_EVENT) {
            console_session::lock();
            take_size();
            write_everything = true;
            console_session::unlock();
        } else if (r.EventType == FOCUS_EVENT && !r.Event.FocusEvent.bSetFocus) {
            console_keys::forget_keys_held(&keys);
        }
    }
}

// The console's mouse reports from the program's first reset on; QuickEdit, which would take
// the clicks to select text, is off from then on and comes back with the console's modes.
int mouse_on() {
    if (!mouse_reporting) {
        mouse_reporting = true;
        console_session::set_input_mode(true);
    }
    return mouse_driver::max_buttons;
}

std::uint16_t shift_flags() { return console_keys::shift_flags(keys); }

std::int64_t local_moment() {
    SYSTEMTIME t;
    GetLocalTime(&t);
    return dos_calendar::to_moment(t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond,
                                   t.wMilliseconds / 10);
}

std::int64_t monotonic_us() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    const std::int64_t f = counter_frequency.QuadPart > 0 ? counter_frequency.QuadPart : 1;
    return now.QuadPart / f * 1000000 + now.QuadPart % f * 1000000 / f;
}

// A high-resolution timer where Windows has one (10 1803 on), for the animations' short waits;
// the classic timer rounds them up to its tick of about 16 ms.
void sleep_until(std::int64_t moment_us) {
    static HANDLE timer = [] {
        HANDLE t = CreateWaitableTimerExW(nullptr, nullptr, 0x00000002 /* HIGH_RESOLUTION */,
                                          TIMER_ALL_ACCESS);
        return t != nullptr ? t : CreateWaitableTimerW(nullptr, TRUE, nullptr);
    }();
    for (;;) {
        const std::int64_t left = moment_us - monotonic_us();
        if (left <= 0) return;
        LARGE_INTEGER due;
        due.QuadPart = -left * 10;  // in 100 ns, relative
        if (timer == nullptr || !SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE)) {
            Sleep(static_cast<DWORD>((left + 999) / 1000));
        } else {
            WaitForSingleObject(timer, INFINITE);
        }
    }
}

void ring_bell() {
    console_session::lock();
    DWORD written;
    WriteConsoleW(console_session::output(), L"\a", 1, &written, nullptr);
    console_session::unlock();
}

bool write_standard_output(const char* bytes, std::size_t count) {
    if (stdout_is_console) return true;
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    while (count > 0) {
        DWORD n = 0;
        if (!WriteFile(out, bytes, static_cast<DWORD>(count), &n, nullptr) || n == 0) break;
        bytes += n;
        count -= n;
    }
    return false;
}

// What a conio program prints goes through the PC's teletype at the PC's cursor, in order with
// what it draws, as on a terminal.
void attach_c_stdout() { c_standard_output_attach(); }

}  // namespace host
