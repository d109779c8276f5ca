// Turbo C style programs (tests/conio/programs), built unchanged against the installed conio.h,
// run on a pty and driven by keys as a terminal sends them: what they draw, where standard output
// lands among the console output, and the terminal given back.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <memory>
#include <string>

#include "tests/e2e/given_back.h"
#include "tests/e2e/pty_session.h"
#include "tests/e2e/screen_waits.h"
#include "tests/scratch_dir.h"

#ifndef CONIO_PROGRAMS
#error "CONIO_PROGRAMS names the directory of the built programs"
#endif

namespace {

constexpr const char* up = "\x1b[A";
constexpr const char* down = "\x1b[B";
constexpr const char* shell_line = "$ ./program";

class ConioProgram : public ::testing::Test {
  protected:
    void start(const std::string& name) {
        SessionOptions options;
        options.program = std::string(CONIO_PROGRAMS) + "/" + name;
        options.shown_before = std::string(shell_line) + "\r\n";
        session_ = std::make_unique<PtySession>(dir_.path(), options);
        ASSERT_TRUE(session_->started()) << options.program;
    }
    const TerminalScreen& screen() { return session_->screen(); }

    // Waits until the screen shows text from (x, y), 0-based.
    ::testing::AssertionResult shows(int x, int y, const std::string& text) {
        return comes_to_show(*session_, x, y, text);
    }
    int attribute(int x, int y) { return shown_attribute(screen().cell(x, y)); }

    ::testing::AssertionResult ended(bool status_zero) {
        if (!session_->wait_exit()) return ::testing::AssertionFailure() << "still running";
        int status = session_->status();
        if (!WIFEXITED(status)) return ::testing::AssertionFailure() << "wait status " << status;
        if (status_zero && WEXITSTATUS(status) != 0)
            return ::testing::AssertionFailure() << "exit status " << WEXITSTATUS(status);
        return given_back(*session_);
    }

    ScratchDir dir_;
    std::unique_ptr<PtySession> session_;
};

// MENU.C, built by cc -std=gnu89, by c++ and by a C project on the CMake package: a framed window,
// a bar moved by the arrows, the choice said by cprintf and then by printf.
class Menu : public ConioProgram, public ::testing::WithParamInterface<const char*> {};

TEST_P(Menu, MovesTheBarAndSaysTheChoice) {
    start(GetParam());
    ASSERT_TRUE(shows(34, 7, "MAIN MENU"));
    EXPECT_TRUE(shows(0, 0, shell_line)) << "only the window was cleared";
    EXPECT_TRUE(shows(28, 6, "╔═════"));
    EXPECT_TRUE(shows(29, 8, "╟───────────────────╢")) << "code page 437 bytes of a literal";
    EXPECT_TRUE(shows(31, 10, " New game   "));
    EXPECT_EQ(attribute(31, 10), 0x4F) << "the bar";
    EXPECT_EQ(attribute(31, 11), 0x30) << "an item";
    EXPECT_FALSE(screen().cursor_visible()) << "_setcursortype(_NOCURSOR)";

    session_->type(std::string(down) + down + up + down);
    ASSERT_TRUE(session_->wait_for([&](const TerminalScreen&) {
        return attribute(31, 12) == 0x4F;
    })) << screen().dump();
    EXPECT_EQ(attribute(31, 10), 0x30);
    session_->type("\r");
    EXPECT_TRUE(shows(0, 19, "You chose: Options"));
    EXPECT_TRUE(shows(0, 20, "Bye.")) << "standard output at the cursor, after the cprintf";
    EXPECT_TRUE(ended(true));
    EXPECT_EQ(screen().cursor_y(), 21) << "printf's line feed was CR LF";
    EXPECT_EQ(screen().cursor_x(), 0);
}

INSTANTIATE_TEST_SUITE_P(Compilers, Menu, ::testing::Values("menu", "menu-c++", "menu-cmake"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             return name == "menu" ? "cc" : name == "menu-c++" ? "cxx" : "cmake";
                         });

// A program that hid the cursor and waits in getch, ended by a signal: the terminal comes back
// with its cursor, modes and pen, as on every exit.
TEST_F(ConioProgram, ASignalInGetchGivesTheTerminalBack) {
    start("menu");
    ASSERT_TRUE(shows(34, 7, "MAIN MENU"));
    session_->signal(SIGTERM);
    ASSERT_TRUE(session_->wait_exit());
    EXPECT_TRUE(WIFSIGNALED(session_->status()) && WTERMSIG(session_->status()) == SIGTERM)
        << "wait status " << session_->status();
    EXPECT_TRUE(given_back(*session_));
}

// GUESS.C: printf's prompts and cgets' echo on the same lines, Backspace as a terminal sends it,
// a blinking cprintf and its bare line feed.
TEST_F(ConioProgram, GuessMixesStandardOutputWithTheConsole) {
    start("guess");
    ASSERT_TRUE(shows(0, 0, "Guess my number (1-99)."));
    ASSERT_TRUE(shows(0, 1, "Your guess: "));
    session_->type(
        "4\x7f"
        "50\r");
    ASSERT_TRUE(shows(0, 2, "  too big"));
    EXPECT_TRUE(shows(0, 1, "Your guess: 50  "));
    ASSERT_TRUE(shows(0, 3, "Your guess: "));
    session_->type("37\r");
    ASSERT_TRUE(shows(0, 4, "Right in 2 tries!"));
    EXPECT_EQ(attribute(0, 4), 0x8E) << "textcolor(YELLOW + BLINK)";
    EXPECT_TRUE(shows(17, 5, "Press a key")) << "cprintf's line feed keeps the column";
    // normvideo: light grey on black, the PC's normal text, which is the terminal's own.
    EXPECT_EQ(attribute(17, 5), -1) << "normvideo";
    session_->type("x");
    EXPECT_TRUE(ended(true));
}

// KEYS.C: a kbhit loop with delay, extended keys, a window's output, a popup saved and restored
// with gettext and puttext, int86 for the cursor and a refused DOS call.
TEST_F(ConioProgram, KeysShowsCodesAndPutsThePopupBack) {
    start("keys");
    ASSERT_TRUE(shows(0, 0, "Press keys, Esc ends."));
    session_->type("a");
    ASSERT_TRUE(shows(0, 3, "key 97"));
    session_->type(up);
    ASSERT_TRUE(shows(0, 4, "extended 72"));
    session_->type("\x7f");
    ASSERT_TRUE(shows(0, 5, "key 8"));
    session_->type("\x1b");
    ASSERT_TRUE(shows(31, 11, "Any key goes on"));
    EXPECT_EQ(attribute(31, 11), 0x1E);
    session_->type("z");
    ASSERT_TRUE(shows(0, 19, "cursor was at row 0, column 0"));
    EXPECT_TRUE(shows(31, 11, "               ")) << "the popup's cells back as they were";
    EXPECT_TRUE(shows(0, 20, "int86: interrupt 21h, function 2Ah, is not provided here"));
    EXPECT_TRUE(shows(0, 21, "no date from DOS here"));
    // main falls off its end, as such programs did: its status is whatever was left in a register.
    EXPECT_TRUE(ended(false));
}

}  // namespace
