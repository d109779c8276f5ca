// The openings of the toolkit, in the order PACE.COM measures them.
#include "bench/dos/pace_openings.h"

#include "console/console.h"

// Each row pairs an opening's name with its function, and a run calls the row at an index with one
// fixed set of arguments, so the openings are compared on the same window. The index must lie from
// 0 to pace_opening_count - 1, as nothing checks it.
const pace_opening pace_openings[] = {
    {"explode_window", explode_window},
    {"explode_shadow_window", explode_shadow_window},
    {"unfold_window_horizontal", unfold_window_horizontal},
    {"unfold_shadow_window_horizontal", unfold_shadow_window_horizontal},
    {"unfold_window_vertical", unfold_window_vertical},
    {"unfold_shadow_window_vertical", unfold_shadow_window_vertical},
    {"sweep_window_right", sweep_window_right},
    {"sweep_shadow_window_right", sweep_shadow_window_right},
    {"sweep_window_left", sweep_window_left},
    {"sweep_shadow_window_left", sweep_shadow_window_left},
    {"sweep_window_down", sweep_window_down},
    {"sweep_shadow_window_down", sweep_shadow_window_down},
    {"sweep_window_up", sweep_window_up},
    {"sweep_shadow_window_up", sweep_shadow_window_up},
};

// Computed here because the header declares the array without a length, so sizeof would not
// compile elsewhere.
const int pace_opening_count = sizeof pace_openings / sizeof pace_openings[0];

void run_pace_opening(int index) { pace_openings[index].open(1, 10, 3, 69, 21, 0x1F); }
