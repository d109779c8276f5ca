// The pacing of the PC's waits on a clock the test moves: each wait's deadline from the moment
// it is asked, the nominal waits apart while they follow one another.
#include "pc/virtual/wait_pacing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

struct wait_case {
    const char* what;
    bool user_wait_before;  // the program waited for the user just before
    std::int64_t asked_at_ms;
    std::uint16_t ms;
    std::int64_t ends_at_ms;
};

TEST(WaitPacing, DeadlinesFollowOnWhileTheWaitsDo) {
    const std::vector<wait_case> waits = {
        {"the first wait starts from now", false, 1000, 20, 1020},
        {"drawing took 5 ms: taken out of the next wait", false, 1025, 20, 1040},
        {"a wait asked early still ends a nominal wait after the last", false, 1030, 10, 1050},
        {"late by the slack exactly: still paced", false, 1150, 10, 1060},
        {"late by more than the slack: starts afresh", false, 1161, 10, 1171},
        {"a wait of nothing ends at the last deadline", false, 1171, 0, 1171},
        {"after the program waited for a key: from now", true, 1175, 30, 1205},
        {"and paced again after that", false, 1210, 30, 1235},
    };
    wait_pacing::pace pace;
    for (const wait_case& w : waits) {
        SCOPED_TRACE(w.what);
        if (w.user_wait_before) wait_pacing::break_off(&pace);
        EXPECT_EQ(wait_pacing::deadline(&pace, w.asked_at_ms * 1000, w.ms), w.ends_at_ms * 1000);
    }
}

}  // namespace
