// The pacing of the PC's millisecond waits: waits that follow one another end at deadlines a
// nominal wait apart, so that the drawing between them is taken out of the next wait and an
// animation takes its nominal time, not that plus the time its drawing took. A wait after the
// program waited for the user, or long after the last deadline, starts from now.
#pragma once

#include <cstdint>

namespace wait_pacing {

// How late a wait may come after the last deadline and still be paced from it: drawing takes far
// less, a busy machine may hold the program up for a few milliseconds now and then.
constexpr std::int64_t slack_us = 100 * 1000;

struct pace {
    std::int64_t deadline_us = 0;  // where the last wait ended, on the host's monotonic clock
    bool paced = false;            // the next wait follows on from it
};

// A wait of ms milliseconds asked at now_us: the moment it ends.
std::int64_t deadline(pace* p, std::int64_t now_us, std::uint16_t ms);

// The program waited for the user: that time is no part of an animation.
void break_off(pace* p);

}  // namespace wait_pacing
