// The window openings whose pace is measured on DOS: each on one window of the screen, with the
// number of times it is repeated so that the BIOS tick (55 ms) is small against the whole.
#pragma once

#include <cstdint>

struct pace_opening {
    const char* name;
    void (*open)(std::int16_t, std::int16_t, std::int16_t, std::int16_t, std::int16_t,
                 std::int16_t);
};

extern const pace_opening pace_openings[];
extern const int pace_opening_count;

// The window every opening draws: columns 10-69, rows 3-21.
void run_pace_opening(int index);
