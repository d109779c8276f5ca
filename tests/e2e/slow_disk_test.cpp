// Keys typed while the program is busy on a slow disk wait in the terminal; when a read cuts one
// of their sequences in two, the rest is already there, so it is still one key and not Esc and
// two letters.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "tests/e2e/editor_test.h"
#include "tests/e2e/fault_shim_environment.h"
#include "tests/e2e/pty_session.h"
#include "tests/scratch_dir.h"
#include "tests/support/key_bytes.h"

namespace {

TEST(SlowDisk, KeySequenceCutByAReadDuringASaveIsStillOneKey) {
    ScratchDir dir;
    SessionOptions options;
    // Every fsync under the directory takes 300 ms: far past the escape time-out.
    options.environment = fault_shim_environment(dir.path(), "fsync", "FAULT_DELAY_MS=300");
    PtySession pty(dir.path(), options);
    ASSERT_TRUE(pty.started());
    ASSERT_TRUE(pty.wait_for([](const TerminalScreen& s) {
        return editor_screen::field_shown(s) && s.cursor_x() == 11 && s.cursor_y() == 2;
    })) << pty.screen().dump();

    // All typed while the program is stopped, so that its next read takes exactly the first 256
    // bytes (the terminal front reads that many at a time): F2, keys the editor ignores, and the
    // ESC of Down. The save comes first, and the rest of Down is read only after it.
    pty.signal(SIGSTOP);
    ASSERT_TRUE(pty.wait_stopped());
    std::string typed = key_bytes::f2;
    typed += std::string(256 - typed.size() - 1, 'j');
    typed += key_bytes::down;
    ASSERT_EQ(typed.substr(255, 1), "\x1b");
    pty.type(typed);
    pty.signal(SIGCONT);

    EXPECT_TRUE(pty.wait_for([](const TerminalScreen& s) {
        return s.text(10, 22, 17) == "X:11( 0) Y: 3( 1)" && s.cursor_x() == 11 && s.cursor_y() == 3;
    })) << "Down was not taken as one key:\n"
        << pty.screen().dump();
    std::string working;
    EXPECT_TRUE(dir.read("ZOK.BE2", &working));
    EXPECT_EQ(working.size(), 2050u);
}

}  // namespace
