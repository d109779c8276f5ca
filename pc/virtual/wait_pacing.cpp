// The deadlines of the PC's waits, as a function of the monotonic clock alone.
#include "pc/virtual/wait_pacing.h"

namespace wait_pacing {

std::int64_t deadline(pace* p, std::int64_t now_us, std::uint16_t ms) {
    if (!p->paced || now_us - p->deadline_us > slack_us) p->deadline_us = now_us;
    p->paced = true;
    p->deadline_us += static_cast<std::int64_t>(ms) * 1000;
    return p->deadline_us;
}

void break_off(pace* p) { p->paced = false; }

}  // namespace wait_pacing
