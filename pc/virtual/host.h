// What the emulated PC needs from the machine under it: the few things that differ between a real
// terminal (pc/terminal/) and the tests' fake (pc/fake/). Everything else, the screen buffer, the
// keyboard buffer and its rules, the shift flags, the clock's offset, teletype and scrolling, is
// the PC's own (pc/virtual/virtual_pc.cpp), written once.
#pragma once

#include <cstddef>
#include <cstdint>

namespace host {

// The PC's first service is being called; the PC is already in its power-on state. A host that
// powers the PC on by itself (virtual_pc::power_on) is not started this way.
void start();

// Show the screen as the display adapter holds it now: the PC is about to wait.
void show_screen();

// Waits up to timeout_ms (0: only a look; -1: for as long as it takes) for keys, and presses
// what arrives into the keyboard buffer (keyboard_buffer::press). It may return with none.
void wait_for_keys(int timeout_ms);

// The shift and lock flags the host can tell: the standard byte low, the extended byte high. The
// Insert bit (bit 7) is the PC's own and is not looked at.
std::uint16_t shift_flags();

// The host's local date and time, as a moment of the DOS calendar (pc/virtual/dos_calendar.h).
std::int64_t local_moment();

// Lets ms milliseconds pass; nothing cuts them short.
void pass_time(std::uint16_t ms);

// The teletype met a BEL.
void ring_bell();

// Standard output: true when it is the console, and the PC then teletypes the bytes; otherwise the
// host has sent them to wherever standard output goes.
bool write_standard_output(const char* bytes, std::size_t count);

// The C library's standard output is to become the PC's (pc_attach_c_stdout); a host whose
// process output belongs to someone else (the tests' own) leaves it alone.
void attach_c_stdout();

}  // namespace host
