// PACE REPEATS: times each window opening on the real machine by the BIOS tick count (the
// 18.2 Hz timer interrupt, which the openings' own waits do not use) and writes PACE.TXT, one
// line per opening: its number, the ticks from the tick edge before its repeats to the first edge
// after them, the timer chip's count units from their end to that edge, and the repeats. A
// tick is 55 ms, too coarse for a figure near 1.01: the units take the last tick's part that
// the repeats did not use back out.
#include <cstdarg>
#include <cstdio>

#include "bench/dos/pace_openings.h"
#include "console/console.h"
#include "pc/dos/bios_calls.h"
#include "pc/dos/runtime/command_tail.h"
#include "pc/files.h"

namespace {

std::uint32_t bios_ticks() {
    std::uint32_t ticks = 0;
    for (int i = 0; i < 4; ++i) {
        ticks |= static_cast<std::uint32_t>(
                     machine::far_peek(0x40, static_cast<std::uint16_t>(0x6C + i)))
                 << (8 * i);
    }
    return ticks;
}

// Waits for a tick to begin, so that a measurement starts on a tick's edge.
std::uint32_t next_tick() {
    std::uint32_t start = bios_ticks();
    std::uint32_t now;
    while ((now = bios_ticks()) == start) {
    }
    return now;
}

// The count units that pass until the next tick begins, polled as the waits poll them.
std::uint32_t units_to_next_tick() {
    std::uint32_t start = bios_ticks(), units = 0;
    std::uint16_t last = machine::timer_count();
    while (bios_ticks() == start) {
        std::uint16_t now = machine::timer_count();
        units += static_cast<std::uint16_t>(last - now);
        last = now;
    }
    return units;
}

int repeats() {
    int n = 0;
    for (int i = 1; i <= dos_command_tail[0]; ++i) {
        char c = static_cast<char>(dos_command_tail[i]);
        if (c >= '0' && c <= '9') n = n * 10 + (c - '0');
    }
    return n > 0 ? n : 5;
}

// The line for one opening, through the toolkit's own formatter.
void write_line(int file, const char* format, ...) {
    char line[64];
    va_list args;
    va_start(args, format);
    int length = std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    pc_write(file, line, static_cast<std::size_t>(length));
}

}  // namespace

int main() {
    select_video_segment();
    int n = repeats();
    int file = pc_begin_write("PACE.TXT");
    if (file < 0) return 1;
    for (int i = 0; i < pace_opening_count; ++i) {
        std::uint32_t start = next_tick();
        for (int r = 0; r < n; ++r) run_pace_opening(i);
        std::uint32_t units = units_to_next_tick();
        std::uint32_t ticks = bios_ticks() - start;
        write_line(file, "%d %lu %lu %d\r\n", i, static_cast<unsigned long>(ticks),
                   static_cast<unsigned long>(units), n);
    }
    return pc_commit(file) ? 0 : 1;
}
