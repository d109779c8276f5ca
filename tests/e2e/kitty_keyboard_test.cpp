// A terminal that speaks the kitty keyboard protocol (it answers CSI ? u): the editor pushes its
// flags after the start and pops them on every way out and around a stop, and edits with the
// keys as such a terminal sends them, every press and release a sequence of its own.
#include <signal.h>
#include <sys/wait.h>

#include <string>

#include "tests/e2e/editor_test.h"
#include "tests/support/key_bytes.h"

namespace {

const std::string ask_flags = "\x1b[?u";
const std::string push = "\x1b[>27u";
const std::string pop = "\x1b[<u";

// The keys as kitty reports them with the editor's flags: presses, and what follows them.
namespace kitty_bytes {
const std::string alt_x = "\x1b[120;3u";
const std::string alt_x_release = "\x1b[120;3:3u";
const std::string down = "\x1b[B";
const std::string down_release = "\x1b[1;1:3B";
const std::string right_repeat = "\x1b[1;1:2C";
const std::string enter = "\x1b[13u";
const std::string enter_release = "\x1b[13;1:3u";
const std::string f3 = "\x1b[R";
const std::string f3_release = "\x1b[1;1:3R";
const std::string seven = "\x1b[55;;55u";  // with the text it typed
const std::string left_shift = "\x1b[57441;2u";
const std::string left_shift_release = "\x1b[57441;1:3u";
}  // namespace kitty_bytes

class KittyKeyboard : public EditorTest {
  protected:
    ::testing::AssertionResult start_in_kitty() {
        SessionOptions options;
        options.answers.emplace_back(ask_flags, "\x1b[?0u");
        ::testing::AssertionResult started = start(options);
        if (!started) return started;
        // The push goes once the answers are in, after the first screen; keys come after it.
        if (!session().wait_for([this](const TerminalScreen&) {
                return session().output().find(push) != std::string::npos;
            }))
            return ::testing::AssertionFailure() << "no push";
        return ::testing::AssertionSuccess();
    }

    // The flags were pushed after the question, and not popped while the program runs.
    ::testing::AssertionResult pushed_once() {
        const std::string& out = session().output();
        const std::size_t asked = out.find(ask_flags);
        const std::size_t pushed = out.find(push);
        if (asked == std::string::npos || pushed == std::string::npos || pushed < asked)
            return ::testing::AssertionFailure() << "no push after the question";
        if (occurrences(out, push) != 1 || occurrences(out, pop) != 0)
            return ::testing::AssertionFailure()
                   << occurrences(out, push) << " pushes and " << occurrences(out, pop) << " pops";
        return ::testing::AssertionSuccess();
    }

    // Every push was popped after it.
    ::testing::AssertionResult popped() {
        const std::string& out = session().output();
        if (occurrences(out, pop) != occurrences(out, push) || out.rfind(pop) < out.rfind(push))
            return ::testing::AssertionFailure()
                   << occurrences(out, push) << " pushes and " << occurrences(out, pop) << " pops";
        return ::testing::AssertionSuccess();
    }
};

TEST_F(KittyKeyboard, FlagsArePushedAtStartAndPoppedAtAltX) {
    ASSERT_TRUE(start_in_kitty());
    EXPECT_TRUE(pushed_once());
    session().type(kitty_bytes::alt_x);
    session().type(kitty_bytes::alt_x_release);
    ASSERT_TRUE(exits_normally());
    EXPECT_TRUE(popped());
}

TEST_F(KittyKeyboard, FlagsArePoppedWhenSigtermEndsTheProgram) {
    ASSERT_TRUE(start_in_kitty());
    ASSERT_TRUE(pushed_once());
    session().signal(SIGTERM);
    ASSERT_TRUE(session().wait_exit());
    EXPECT_TRUE(WIFSIGNALED(session().status()) && WTERMSIG(session().status()) == SIGTERM);
    EXPECT_TRUE(popped());
}

// The shell between a stop and a continue gets the terminal's own keyboard; the editor its own
// flags again after it.
TEST_F(KittyKeyboard, FlagsArePoppedForAStopAndPushedAgainOnContinue) {
    ASSERT_TRUE(start_in_kitty());
    ASSERT_TRUE(pushed_once());
    session().signal(SIGTSTP);
    ASSERT_TRUE(session().wait_stopped());
    EXPECT_TRUE(popped());
    session().signal(SIGCONT);
    ASSERT_TRUE(session().wait_for([this](const TerminalScreen&) {
        return occurrences(session().output(), push) == 2;
    })) << "not pushed again";
    EXPECT_EQ(occurrences(session().output(), pop), 1u);
    session().type(kitty_bytes::down);
    ASSERT_TRUE(shows(10, 22, "X:11( 0) Y: 3( 1)"));
    session().type(kitty_bytes::alt_x);
    ASSERT_TRUE(exits_normally());
    EXPECT_TRUE(popped());
}

TEST_F(KittyKeyboard, KeysInTheProtocolsFormsEditTheBoard) {
    ASSERT_TRUE(start_in_kitty());
    session().type(kitty_bytes::down + kitty_bytes::down_release);
    session().type(kitty_bytes::right_repeat);
    session().type(kitty_bytes::enter + kitty_bytes::enter_release);
    ASSERT_TRUE(shows(10, 22, "X:12( 1) Y: 3( 1)"));
    ASSERT_TRUE(session().wait_for([](const TerminalScreen& s) {
        return s.cell(12, 3).ch == editor_screen::filled;
    })) << screen().dump();
    session().type(kitty_bytes::f3 + kitty_bytes::f3_release);
    session().type(kitty_bytes::seven);
    ASSERT_TRUE(shows(11, 23, "EDIT FILE NO.  7"));
    session().type(kitty_bytes::alt_x);
    ASSERT_TRUE(exits_normally());
}

// Releases, and the modifier keys pressed alone, make no keystroke: after them one more press
// shows where the cursor stands, which would be further down had any of them counted.
TEST_F(KittyKeyboard, AReleaseMakesNoKey) {
    ASSERT_TRUE(start_in_kitty());
    session().type(kitty_bytes::down + kitty_bytes::down_release + kitty_bytes::down_release);
    session().type(kitty_bytes::left_shift + kitty_bytes::left_shift_release);
    session().type(kitty_bytes::enter_release + kitty_bytes::down);
    ASSERT_TRUE(shows(10, 22, "X:11( 0) Y: 4( 2)"));
    EXPECT_EQ(screen().cell(11, 3).ch, U' ') << "an Enter released counted as a press";
    session().type(kitty_bytes::alt_x);
    ASSERT_TRUE(exits_normally());
}

TEST_F(KittyKeyboard, NothingIsPushedWhereTheTerminalDoesNotAnswer) {
    ASSERT_TRUE(start());
    session().type(key_bytes::alt_x);
    ASSERT_TRUE(exits_normally());
    EXPECT_EQ(session().output().find("\x1b[>"), std::string::npos);
    EXPECT_EQ(session().output().find(pop), std::string::npos);
}

}  // namespace
