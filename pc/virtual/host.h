// The machine under the emulated PC: the devices that differ between a real terminal
// (pc/terminal/), a browser page (pc/web/) and the tests' fake (pc/fake/). A host supplies these
// primitives and nothing more. Every rule of the PC is pc/virtual's, written once: the screen
// buffer, teletype and scrolling, the keyboard buffer and the order of input events
// (input_events.h), the pacing of waits (wait_pacing.h), the frame to show with the pointer
// (shown_frame.h), the shift flags from the keys held (shift_keys.h), code page 437 in Unicode
// (cp437_utf8.h), the clock's offset; the VGA palette is in pc/pc_rules.h and its font in
// pc/vga_font.h. A host may read those headers; it never includes another host's.
#pragma once

#include <cstddef>
#include <cstdint>

#include "pc/virtual/shown_frame.h"

namespace host {

// The PC's first service is being called; the PC is already in its power-on state. A host that
// powers the PC on by itself (virtual_pc::power_on) is not started this way.
void start();

// ---- Clock -----------------------------------------------------------------------------------

// A monotonic clock in microseconds, from any start: the waits are paced on it.
std::int64_t monotonic_us();

// Returns at that moment of monotonic_us, at once for a moment gone; nothing cuts it short.
void sleep_until(std::int64_t moment_us);

// The host's local date and time, as a moment of the DOS calendar (pc/virtual/dos_calendar.h).
std::int64_t local_moment();

// ---- Input -----------------------------------------------------------------------------------

// Waits up to timeout_ms (0: only a look; -1: for as long as it takes) for the keys and the
// mouse, and hands what arrived to input_events::arrived, keys and reports in the order they
// came. It may return with none.
void wait_for_input(int timeout_ms);

// The BIOS shift flags of the keys the device tells held, made by shift_keys::bios_flags (the
// standard byte low, the extended byte high; 0 for a device that tells none). The Insert bit
// (bit 7) is the PC's own and is not looked at.
std::uint16_t shift_flags();

// The program resets the mouse driver: the device's mouse is made to report from now on, and
// the answer is its number of buttons, 0 when it has none.
int mouse_on();

// ---- Output ----------------------------------------------------------------------------------

// Whether the frames hold the PC's mouse pointer. A device with a pointer of its own (a
// terminal's) lets it stand in for the PC's, as its cursor stands in for the hardware cursor, and
// answers false.
bool shows_pc_pointer();

// Shows the frame: the PC is about to wait or has written to the console. The frame's changed
// rows are those since the last one shown.
void show(const shown_frame::frame& frame);

// The teletype met a BEL.
void ring_bell();

// Standard output: true when it is the console, and the PC then teletypes the bytes; otherwise the
// host has sent them to wherever standard output goes.
bool write_standard_output(const char* bytes, std::size_t count);

// The C library's standard output is to become the PC's (pc_attach_c_stdout); a host whose
// process output belongs to someone else (the tests' framework, the browser's console) leaves it
// alone.
void attach_c_stdout();

}  // namespace host
