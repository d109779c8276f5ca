// The terminal as the program leaves it, on a normal end and when a signal ends it: the modes it
// had before, the cursor visible, and the screen not cleared.
#include <signal.h>
#include <sys/wait.h>

#include <ostream>
#include <string>

#include "tests/e2e/editor_test.h"
#include "tests/e2e/key_bytes.h"

namespace {

struct Ending {
    const char* name;
    int signal;  // 0: Alt-X
};

void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.name; }

class TerminalModes : public EditorTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(TerminalModes, AreRestoredAndScreenKept) {
    SessionOptions options;
    options.shown_before = "before the editor\r\n";
    ASSERT_TRUE(start(options));
    session().type(key_bytes::down);
    ASSERT_TRUE(shows(10, 22, "X:11( 0) Y: 3( 1)"));

    const Ending& ending = GetParam();
    if (ending.signal == 0) {
        session().type(key_bytes::alt_x);
    } else {
        session().signal(ending.signal);
    }
    ASSERT_TRUE(session().wait_exit()) << screen().dump();
    int status = session().status();
    if (ending.signal == 0) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    } else {
        // The modes are put back, then the signal does what it always does.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == ending.signal) << status;
    }

    const termios& before = session().modes_before();
    termios after = session().modes_now();
    EXPECT_EQ(after.c_iflag, before.c_iflag);
    EXPECT_EQ(after.c_oflag, before.c_oflag);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(after.c_cflag, before.c_cflag);
    EXPECT_EQ(after.c_cc[VMIN], before.c_cc[VMIN]);
    EXPECT_EQ(after.c_cc[VTIME], before.c_cc[VTIME]);

    EXPECT_TRUE(screen().cursor_visible());
    EXPECT_FALSE(screen().alternate_screen());
    EXPECT_EQ(screen().text(0, 0, 17), "before the editor");
    EXPECT_TRUE(editor_screen::field_shown(screen())) << screen().dump();
}

INSTANTIATE_TEST_SUITE_P(Endings, TerminalModes,
                         ::testing::Values(Ending{"AltX", 0}, Ending{"Sigterm", SIGTERM},
                                           Ending{"Sighup", SIGHUP}),
                         [](const ::testing::TestParamInfo<Ending>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
