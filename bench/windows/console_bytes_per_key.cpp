// What the Windows console host hands the console per key: the editor driven by a session of
// editing keys over a host of this program's own that counts, for each frame, the calls the
// console host makes (WriteConsoleOutputW per run of cells, the cursor's place and size when
// they change) and the bytes they pass (4 per CHAR_INFO, 8 per SMALL_RECT, 4 per COORD, 8 per
// CONSOLE_CURSOR_INFO), through the host's own translation (pc/windows/console_cells).
//   console_bytes_per_key      prints the first screen's cost and the mean per key after it
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "console/console.h"
#include "editor/boards.h"
#include "editor/edit_loop.h"
#include "pc/virtual/dos_calendar.h"
#include "pc/virtual/host.h"
#include "pc/virtual/input_events.h"
#include "pc/windows/console_cells.h"

namespace {

// A session of the editing keys: moving about the field, toggling cells, another board.
const std::uint16_t session[] = {
    0x4DE0, 0x1C0D, 0x4DE0, 0x1C0D, 0x50E0, 0x1C0D, 0x50E0, 0x50E0, 0x4BE0, 0x1C0D,
    0x48E0, 0x1C0D, 0x3D00, 0x0B33, 0x4DE0, 0x1C0D, 0x50E0, 0x1C0D, 0x3D00, 0x0B30,
};
constexpr int session_keys = sizeof session / sizeof session[0];

char current_dir[64];
int keys_typed = 0;
long frames = 0, calls = 0, bytes = 0;
long first_calls = 0, first_bytes = 0;
std::int64_t clock_us = 0;
console_cells::cursor last = {-1, -1, 0, false};
console_cells::run runs[console_cells::most_runs];
console_cells::cell cells[2000];

void report() {
    std::printf("first screen: %ld calls, %ld bytes\n", first_calls, first_bytes);
    std::printf("per key, over %d keys: %.1f calls, %.1f bytes\n", session_keys,
                static_cast<double>(calls) / session_keys,
                static_cast<double>(bytes) / session_keys);
    std::exit(0);
}

}  // namespace

namespace host {

void start() {}
std::int64_t monotonic_us() { return clock_us; }
void sleep_until(std::int64_t moment_us) {
    if (moment_us > clock_us) clock_us = moment_us;
}
std::int64_t local_moment() { return dos_calendar::to_moment(2000, 1, 1, 0, 0, 0, 0); }

void wait_for_input(int timeout_ms) {
    if (timeout_ms >= 0) return;
    if (keys_typed == 0) {
        first_calls = calls;
        first_bytes = bytes;
        calls = bytes = 0;
    }
    if (keys_typed == session_keys) report();
    input_events::arrived(input_events::key(session[keys_typed++]));
}

std::uint16_t shift_flags() { return 0; }
int mouse_on() { return 0; }
bool shows_pc_pointer() { return false; }

void show(const shown_frame::frame& f) {
    ++frames;
    const std::size_t n = console_cells::runs_of(f, 80, 25, false, runs, cells);
    for (std::size_t i = 0; i < n; ++i) {
        ++calls;
        bytes += 4L * runs[i].count + 8;
    }
    const console_cells::cursor c = console_cells::cursor_of(f, 80, 25);
    if (c.x != last.x || c.y != last.y) ++calls, bytes += 4;
    if (c.size != last.size || c.visible != last.visible) ++calls, bytes += 8;
    last = c;
}

void ring_bell() {}
bool write_standard_output(const char*, std::size_t) { return true; }
void attach_c_stdout() {}

}  // namespace host

int main() {
    // The editor makes its working file where it starts: a directory of the session's own.
    char dir[] = "/tmp/console-bytes-XXXXXX";
    if (mkdtemp(dir) == nullptr || chdir(dir) != 0) return 1;
    std::snprintf(current_dir, sizeof current_dir, "%s", dir);
    std::atexit([] {
        unlink("ZOK.BE2");
        if (chdir("/") == 0) rmdir(current_dir);
    });
    select_video_segment();
    clear_boards();
    edit_boards();
    report();
}
