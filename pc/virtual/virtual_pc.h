// The emulated PC's own controls, for the hosts: the services themselves are those of pc/pc.h.
#pragma once

#include <cstdint>

namespace virtual_pc {

// Power on: the display adapter, the keyboard buffer and the clock offset in their first state.
// The services then run without starting the host (host::start).
void power_on();

// The clock shows the host's local time again (set_date and set_time moved it by an offset).
void clear_clock_offset();

// A host whose start leaves the cursor's first place to come later (a terminal's answer for where
// its cursor is) names what brings it: called once, before the program first reads, moves or
// teletypes with the cursor, and before the first frame is taken to be shown. placed: that first
// use moves the cursor to a place of the program's own, so where the terminal's was no longer
// matters to the program.
void await_cursor_with(void (*settle)(bool placed));

}  // namespace virtual_pc
