// The session's modes: every DEC private mode in one DECSET with the next frame, the later ones in
// one more, and at the way out one DECRST of exactly those that went.
#include "pc/terminal/session_modes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string sent(session_modes::modes* m) {
    std::string out;
    session_modes::send_pending(m, &out);
    return out;
}

TEST(SessionModes, GoInOneSequenceAndOffOnlyWhatWent) {
    session_modes::modes m;
    EXPECT_FALSE(session_modes::pending(m));
    EXPECT_EQ(sent(&m), "");
    EXPECT_EQ(session_modes::off(m), "");

    session_modes::want_dec(&m, 1036);
    session_modes::want_kitty_keyboard(&m);
    session_modes::want_dec(&m, 1002);
    session_modes::want_dec(&m, 1006);
    session_modes::want_dec(&m, 1002);  // once is enough
    EXPECT_TRUE(session_modes::pending(m));
    // Asked for but not sent: nothing to turn off yet.
    EXPECT_EQ(session_modes::off(m), "");
    EXPECT_EQ(sent(&m), "\x1b[?1036;1002;1006h\x1b[>27u");
    EXPECT_FALSE(session_modes::pending(m));
    EXPECT_EQ(sent(&m), "");
    EXPECT_EQ(session_modes::off(m), "\x1b[<u\x1b[?1036;1002;1006l");
    EXPECT_EQ(session_modes::on_again(m), "\x1b[?1036;1002;1006h\x1b[>27u");
}

TEST(SessionModes, ALaterModeGoesAloneAndOneNotSentIsDroppedAtTheWayOut) {
    session_modes::modes m;
    session_modes::want_dec(&m, 1036);
    EXPECT_EQ(sent(&m), "\x1b[?1036h");
    session_modes::want_dec(&m, 1002);
    EXPECT_EQ(sent(&m), "\x1b[?1002h");
    session_modes::want_dec(&m, 1006);
    session_modes::want_kitty_keyboard(&m);
    session_modes::drop_pending(&m);
    EXPECT_FALSE(session_modes::pending(m));
    EXPECT_EQ(session_modes::off(m), "\x1b[?1036;1002l");
}

}  // namespace
