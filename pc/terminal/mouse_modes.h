// Whether the terminal reports the mouse in the SGR form with button-event tracking, and the
// modes that make it do so for the session. A terminal that answers the start-up question
// (DECRQM for modes 1006 and 1002) is taken at its word; one that does not is known by its name.
#pragma once

namespace mouse_modes {

// Button-event tracking (DECSET 1002: presses, releases, and movements while a button is down;
// none while the mouse only hovers, so an idle mouse wakes nobody), reports in the SGR form (1006).
constexpr int button_tracking = 1002;
constexpr int sgr_form = 1006;

// The answers to DECRQM for 1006 and 1002 (-1: none came; 0 unknown mode, 1 set, 2 reset, 3
// always set, 4 always reset) and TERM (may be null).
bool available(int sgr_answer, int tracking_answer, const char* term);

}  // namespace mouse_modes
