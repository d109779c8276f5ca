// The toolkit's tour: one screen per area of the toolkit, each drawn only through
// console/console.h, and the few things every screen shares (the title and help bars, the desktop,
// the keys that leave). A screen returns true to move on to the next one, false when the user
// leaves.
#pragma once

#include "console/console.h"

constexpr i16 tour_screens = 5;
constexpr i16 desktop_attr = 0x17;  // light grey on blue
constexpr i16 bar_attr = 0x70;      // black on light grey
// The tour draws on rows 0-23, so that a terminal of 24 rows shows all of it; row 24 is kept
// blank in the PC's normal attribute, the terminal's own blank, which a short terminal loses
// nothing by not showing, so that every cell the terminal shows is the tour's (a resize that
// leaves something stale there finds it painted over).
constexpr i16 help_row = 23;

bool frames_screen();
bool openings_screen();
bool form_screen();
bool clock_screen();
bool keys_screen();

// Clears the screen to the desktop, with the title bar (the screen's number and title) on row 0
// and the help line on row 23.
void begin_screen(i16 number, const char* title, const char* help);
// Esc and Alt-X leave the tour from any screen.
bool is_leave_key(u16 key);
// Waits for the key that moves on: true for any key but the leaving ones.
bool wait_next_key();
// About 60 ms without spinning: the toolkit's only waits are the pauses of its window openings,
// and the opening of a window that covers no cell is its pause alone.
void pause_briefly();
