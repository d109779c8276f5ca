// The terminal given back whatever ends the program while it edits: its modes as they were, the
// cursor visible in its default style, the SGR state reset, the screen not cleared (what stood on
// it before the start still there). A terminal that goes away ends the program at once, writing
// nothing, or once the file being written is whole; a stop hands the terminal back and a continue
// takes it again.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/editor_test.h"
#include "tests/e2e/fault_shim_environment.h"
#include "tests/e2e/given_back.h"
#include "tests/e2e/pty_session.h"
#include "tests/scratch_dir.h"
#include "tests/support/key_bytes.h"

namespace {

using editor_screen::field_shown;

bool at_editing_position(const TerminalScreen& s, int x, int y) {
    return field_shown(s) && s.cursor_x() == x && s.cursor_y() == y;
}

class Terminal : public ::testing::Test {
  protected:
    // Starts the program and edits a little: the cursor moved, a cell filled, status lines shown,
    // so that the terminal is in the program's modes and colours.
    void start_editing(const SessionOptions& options = SessionOptions()) {
        pty_ = std::make_unique<PtySession>(dir_.path(), options);
        ASSERT_TRUE(pty_->started());
        ASSERT_TRUE(pty_->wait_for([](const TerminalScreen& s) {
            return at_editing_position(s, 11, 2);
        })) << pty_->screen().dump();
        pty_->type(key_bytes::down);
        pty_->type(key_bytes::enter);
        ASSERT_TRUE(pty_->wait_for([](const TerminalScreen& s) {
            return s.cell(11, 3).ch == editor_screen::filled &&
                   s.text(10, 22, 17) == "X:11( 0) Y: 3( 1)";
        })) << pty_->screen().dump();
    }

    ScratchDir dir_;
    std::unique_ptr<PtySession> pty_;
};

struct Ending {
    const char* name;
    int signal;  // 0: Alt-X
};

void PrintTo(const Ending& e, std::ostream* out) { *out << e.name; }

class Endings : public Terminal, public ::testing::WithParamInterface<Ending> {};

TEST_P(Endings, GiveTheTerminalBack) {
    SessionOptions options;
    options.shown_before = "before the editor\r\n";
    ASSERT_NO_FATAL_FAILURE(start_editing(options));
    const Ending& e = GetParam();
    if (e.signal == 0) {
        pty_->type(key_bytes::alt_x);
    } else {
        pty_->signal(e.signal);
    }
    ASSERT_TRUE(pty_->wait_exit()) << pty_->screen().dump();
    if (e.signal == 0) {
        EXPECT_TRUE(WIFEXITED(pty_->status()) && WEXITSTATUS(pty_->status()) == 0)
            << pty_->status();
    } else {
        // Put back first, then ended by the signal itself, as its default action does.
        EXPECT_TRUE(WIFSIGNALED(pty_->status()) && WTERMSIG(pty_->status()) == e.signal)
            << pty_->status();
    }
    EXPECT_TRUE(given_back(*pty_));
    EXPECT_FALSE(pty_->screen().alternate_screen());
    EXPECT_EQ(pty_->screen().text(0, 0, 17), "before the editor");
    EXPECT_TRUE(field_shown(pty_->screen())) << "the screen is never cleared";
}

INSTANTIATE_TEST_SUITE_P(Signals, Endings,
                         ::testing::Values(Ending{"AltX", 0}, Ending{"Sigterm", SIGTERM},
                                           Ending{"Sighup", SIGHUP}, Ending{"Sigint", SIGINT},
                                           Ending{"Sigquit", SIGQUIT}, Ending{"Sigabrt", SIGABRT},
                                           Ending{"Sigsegv", SIGSEGV}),
                         [](const ::testing::TestParamInfo<Ending>& info) {
                             return std::string(info.param.name);
                         });

// The terminal closed under the program (the master side of its pty gone): the program ends at
// once, writes no file (the edit made is lost, as on Alt-X) and does not spin on the dead input.
// The hang-up's SIGHUP ends it, as the signal's default action would; started with SIGHUP
// ignored (nohup), it finds the terminal gone at its next read and exits with status 1.
class HangUps : public Terminal, public ::testing::WithParamInterface<bool> {};

TEST_P(HangUps, EndTheProgramAtOnceWritingNothing) {
    SessionOptions options;
    options.sighup_ignored = GetParam();
    ASSERT_NO_FATAL_FAILURE(start_editing(options));
    std::vector<std::string> names = dir_.names();
    std::string working;
    ASSERT_TRUE(dir_.read("ZOK.BE2", &working));

    pty_->hang_up();
    ASSERT_TRUE(pty_->wait_exit(std::chrono::milliseconds(2000))) << "still running";
    int status = pty_->status();
    if (GetParam()) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    } else {
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGHUP) << status;
    }
    EXPECT_LT(pty_->cpu_seconds(), 0.5) << "a busy loop on the lost terminal";
    EXPECT_EQ(dir_.names(), names);
    std::string now;
    EXPECT_TRUE(dir_.read("ZOK.BE2", &now));
    EXPECT_EQ(now, working);
}

INSTANTIATE_TEST_SUITE_P(Signals, HangUps, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "WithSighupIgnored" : "WithSighup");
                         });

// A hang-up while F2 writes (every sync slowed down to make the moment long): the save is
// finished first, then the signal ends the program.
TEST_F(Terminal, HangUpDuringASaveEndsTheProgramOnceTheFileIsWhole) {
    SessionOptions options;
    options.environment = fault_shim_environment(dir_.path(), "fsync", "FAULT_DELAY_MS=300");
    ASSERT_NO_FATAL_FAILURE(start_editing(options));
    std::string before;
    ASSERT_TRUE(dir_.read("ZOK.BE2", &before));
    pty_->type(key_bytes::f2);
    ASSERT_TRUE(pty_->wait_input_taken());
    pty_->hang_up();
    ASSERT_TRUE(pty_->wait_exit(std::chrono::milliseconds(3000))) << "still running";
    EXPECT_TRUE(WIFSIGNALED(pty_->status()) && WTERMSIG(pty_->status()) == SIGHUP)
        << pty_->status();
    std::string now;
    ASSERT_TRUE(dir_.read("ZOK.BE2", &now));
    std::string expected = before;
    expected[editor_files::cell_offset(0, 0, 1)] = 1;  // the cell filled by start_editing
    EXPECT_TRUE(now == expected) << "the save was cut short or not made";
    EXPECT_EQ(dir_.names(), std::vector<std::string>{"ZOK.BE2"});
}

// Ctrl-Z from a shell: stopped with the terminal handed back; continued, the program takes the
// terminal again, paints its screen anew (the shell wrote over it meanwhile) and edits on.
TEST_F(Terminal, StopAndContinue) {
    ASSERT_NO_FATAL_FAILURE(start_editing());
    pty_->signal(SIGTSTP);
    ASSERT_TRUE(pty_->wait_stopped()) << "did not stop";
    EXPECT_TRUE(given_back(*pty_));

    pty_->written_by_another("\x1b[H\x1b[2J$ fg\r\n");
    pty_->signal(SIGCONT);
    ASSERT_TRUE(pty_->wait_for([](const TerminalScreen& s) {
        return at_editing_position(s, 11, 3) && s.cell(11, 3).ch == editor_screen::filled &&
               s.text(10, 22, 17) == "X:11( 0) Y: 3( 1)";
    })) << "not repainted:\n"
        << pty_->screen().dump();
    termios raw = pty_->modes_now();
    EXPECT_EQ(raw.c_lflag & (ICANON | ECHO | ISIG), 0u) << "raw mode not set up again";

    pty_->type(key_bytes::right);
    pty_->type(key_bytes::enter);
    EXPECT_TRUE(pty_->wait_for(
        [](const TerminalScreen& s) { return s.cell(12, 3).ch == editor_screen::filled; }));
    pty_->type(key_bytes::alt_x);
    ASSERT_TRUE(pty_->wait_exit());
    EXPECT_TRUE(given_back(*pty_));
}

}  // namespace
