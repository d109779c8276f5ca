// The toolkit's demo on a pty: each screen of the tour comes in turn and shows its part of the
// toolkit, and Esc or Alt-X leaves from any screen with the terminal given back.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <memory>
#include <string>

#include "tests/e2e/given_back.h"
#include "tests/e2e/pty_session.h"
#include "tests/e2e/screen_waits.h"
#include "tests/param_names.h"
#include "tests/scratch_dir.h"
#include "tests/support/key_bytes.h"

#ifndef DEMO_BINARY
#error "DEMO_BINARY names the demo under test"
#endif

namespace {

constexpr const char* esc = "\x1b";
constexpr const char* f11 = "\x1b[23~";

// The keys that go from the start to each screen (the form's three fields each take an Enter, then
// a key moves on from its greeting), and the title that screen shows.
struct tour_stop {
    const char* keys_from_start;
    const char* title;
};
const tour_stop stops[] = {
    {"", "1/6  Frames and shadows"}, {" ", "2/6  Window openings"},
    {" \r", "3/6  Input fields"},    {" \r\r\r\r ", "4/6  Clock, date, shift flags"},
    {" \r\r\r\r \r", "5/6  Mouse"},  {" \r\r\r\r \r\r", "6/6  Key viewer"},
};

class Demo : public ::testing::Test {
  protected:
    // kitty: the terminal answers for the kitty keyboard protocol.
    void start(int rows = 25, bool kitty = false) {
        SessionOptions options;
        options.program = DEMO_BINARY;
        options.rows = rows;
        if (kitty) options.answers.emplace_back("\x1b[?u", "\x1b[?0u");
        session_ = std::make_unique<PtySession>(dir_.path(), options);
        ASSERT_TRUE(session_->started());
    }
    const TerminalScreen& screen() { return session_->screen(); }

    // Waits until the screen shows text from (x, y), or until the title on the right of row 0
    // ends one column before the edge.
    ::testing::AssertionResult shows(int x, int y, const std::string& text) {
        return comes_to_show(*session_, x, y, text);
    }
    ::testing::AssertionResult titled(const std::string& title) {
        return shows(79 - static_cast<int>(title.size()), 0, title);
    }
    // The demo ended with status 0, cleared the screen and gave the terminal back.
    ::testing::AssertionResult left_cleanly() {
        if (!session_->wait_exit()) return ::testing::AssertionFailure() << "still running";
        int status = session_->status();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return ::testing::AssertionFailure() << "wait status " << status;
        for (int y = 0; y < screen().rows(); ++y)
            if (screen().text(0, y, 80) != std::string(80, ' '))
                return ::testing::AssertionFailure() << "not cleared:\n" << screen().dump();
        return given_back(*session_);
    }

    ScratchDir dir_;
    std::unique_ptr<PtySession> session_;
};

// With the kitty keyboard protocol every press and release of the modifier and lock keys comes
// as a sequence, and the shift flags are real.
TEST_F(Demo, KittyProtocolTerminalsTellTheShiftFlags) {
    start(25, true);
    ASSERT_TRUE(titled(stops[0].title));
    const std::string space = "\x1b[32u", enter = "\x1b[13u";
    session_->type(space + enter + enter + enter + enter + space);
    ASSERT_TRUE(titled(stops[3].title));
    const struct {
        const char* event;
        const char* shown;
    } steps[] = {
        {"\x1b[57441;2u", "shift_state() = 02h"},     // left Shift pressed
        {"\x1b[57358;2u", "shift_state() = 42h"},     // Caps Lock pressed with it
        {"\x1b[57441;65:3u", "shift_state() = 40h"},  // Shift released
        {"\x1b[57358;65:3u", "shift_state() = 40h"},  // Caps Lock released: still on
        {"\x1b[57448;69u", "shift_state() = 44h"},    // right Ctrl
        {"\x1b[57447;69u", "shift_state() = 45h"},    // and right Shift
        {"\x1b[57448;66:3u", "shift_state() = 41h"},
        {"\x1b[57447;65:3u\x1b[57360;65u", "shift_state() = 60h"},  // Num Lock on, Caps Lock
        {"\x1b[57360;193:3u\x1b[97;129u", "shift_state() = 20h"},   // ... off by another key
        {"\x1b[2;129~", "shift_state() = A0h"},                     // Insert, Num Lock still on
    };
    for (const auto& s : steps) {
        session_->type(s.event);
        EXPECT_TRUE(shows(8, 17, s.shown)) << ::testing::PrintToString(std::string(s.event));
    }
    session_->type("\x1b[27u");  // Esc, as the protocol sends it
    EXPECT_TRUE(left_cleanly());
    EXPECT_NE(session_->output().find("\x1b[<u"), std::string::npos);
}

TEST_F(Demo, EachScreenShowsItsPartOfTheToolkit) {
    start();
    ASSERT_TRUE(titled(stops[0].title));
    // Every frame style, the tee styles under the line styles, both shadow kinds.
    EXPECT_TRUE(shows(1, 3, "┌──────────┐"));
    EXPECT_TRUE(shows(40, 3, "╔══════════╗"));
    EXPECT_TRUE(shows(1, 10, "┬──────────┬"));
    EXPECT_TRUE(shows(3, 12, "style 10"));
    EXPECT_TRUE(shows(4, 16, "draw_shadow kind 1"));
    EXPECT_EQ(shown_attribute(screen().cell(39, 17)), 0x08);  // the side band of the shadow

    session_->type(" ");
    ASSERT_TRUE(titled(stops[1].title));
    EXPECT_TRUE(shows(3, 17, "n  sweep_shadow_window_up"));
    session_->type("b");
    EXPECT_TRUE(shows(49, 11, "explode_shadow_window"));
    EXPECT_TRUE(shows(42, 5, "╔"));
    EXPECT_TRUE(shows(76, 18, "╝"));

    session_->type("\r");
    ASSERT_TRUE(titled(stops[2].title));
    EXPECT_TRUE(shows(24, 6, "Ada Lovelace"));
    session_->type("Zoe\r\x1b[D\x1b[DEl\r\r");  // a new name; "El" put in before "on" of London
    EXPECT_TRUE(shows(13, 16, "Hi, Zoe of LondElon:"));
    EXPECT_TRUE(shows(13, 17, "board 7 is yours."));

    session_->type(" ");
    ASSERT_TRUE(titled(stops[3].title));
    EXPECT_TRUE(shows(10, 6, "date"));
    EXPECT_TRUE(session_->wait_for([](const TerminalScreen& s) {
        std::string time = s.text(24, 8, 11);  // hh:mm:ss.hh
        return time.size() == 11 && time[2] == ':' && time[5] == ':' && time[8] == '.';
    })) << screen().dump();
    session_->type("\x1b[2~");  // Insert switches the Insert flag on
    EXPECT_TRUE(shows(8, 17, "shift_state() = 80h"));

    session_->type("\r");
    ASSERT_TRUE(titled(stops[4].title));
    EXPECT_TRUE(shows(4, 3, " mouse_state(): column 40  row 12 "));
    EXPECT_TRUE(shows(27, 11, " drag me by the frame "));
    // The left button on the window's top edge, dragged 10 columns right and 3 rows up.
    session_->type("\x1b[<0;31;12M\x1b[<32;36;11M\x1b[<32;41;9M");
    EXPECT_TRUE(shows(4, 3, " mouse_state(): column 40  row  8 "));
    EXPECT_TRUE(shows(4, 4, " left down  right up    middle up   "));
    EXPECT_TRUE(shows(37, 8, " drag me by the frame "));
    EXPECT_TRUE(shows(35, 14, "└"));
    EXPECT_EQ(screen().cell(25, 11).ch, U'\u2591') << "the desktop put back where it was";
    session_->type("\x1b[<0;41;9m");
    EXPECT_TRUE(shows(4, 5, " left presses so far: 1     "));

    session_->type("\r");
    ASSERT_TRUE(titled(stops[5].title));
    session_->type("a");
    EXPECT_TRUE(shows(6, 19, "1E61h  scan 1Eh  character 61h"));
    session_->type(f11);
    EXPECT_TRUE(shows(6, 19, "8500h  scan 85h  character 00h"));
    EXPECT_TRUE(shows(40, 19, "F11"));
    EXPECT_TRUE(shows(6, 18, "1E61h  scan 1Eh  character 61h"));  // the list scrolled up
    session_->type("\x1b[A");                                     // the Up key of the cursor block
    EXPECT_TRUE(shows(6, 19, "48E0h  scan 48h  character E0h"));
    EXPECT_TRUE(shows(40, 19, "Up"));

    session_->type(esc);
    EXPECT_TRUE(left_cleanly());
}

// Each of the fourteen openings, played by its letter in turn: it ends with its name in the middle
// of the window, and the shadow twins (every second one) with a shadow right of it, where the one
// played before has been wiped away.
TEST_F(Demo, EveryOpeningPlaysOnItsLetter) {
    const char* const names[] = {
        "explode_window",           "explode_shadow_window",
        "unfold_window_horizontal", "unfold_shadow_window_horizontal",
        "unfold_window_vertical",   "unfold_shadow_window_vertical",
        "sweep_window_right",       "sweep_shadow_window_right",
        "sweep_window_left",        "sweep_shadow_window_left",
        "sweep_window_down",        "sweep_shadow_window_down",
        "sweep_window_up",          "sweep_shadow_window_up",
    };
    start();
    session_->type(stops[1].keys_from_start);
    ASSERT_TRUE(titled(stops[1].title));
    for (int i = 0; i < 14; ++i) {
        SCOPED_TRACE(names[i]);
        session_->type(std::string(1, static_cast<char>('a' + i)));
        // Centred on column 60: the text starts half its length (and one) to the left.
        int length = static_cast<int>(std::string(names[i]).size());
        // The name comes after the opening and its shadow, in the same present or a later one.
        ASSERT_TRUE(shows(60 - (length / 2 + 1), 11, names[i]));
        bool shadow_twin = i % 2 == 1;
        EXPECT_EQ(shown_attribute(screen().cell(77, 10)), shadow_twin ? 0x08 : 0x17)
            << screen().dump();
    }
}

// Ended by a signal in the middle of an opening, the demo still gives the terminal back, through
// the same front as zokedit.
TEST_F(Demo, SignalMidOpeningGivesTheTerminalBack) {
    start();
    session_->type(stops[1].keys_from_start);
    ASSERT_TRUE(titled(stops[1].title));
    session_->type("l");  // sweep_shadow_window_down, the slowest of them
    ASSERT_TRUE(shows(42, 5, "╔"));
    session_->signal(SIGTERM);
    ASSERT_TRUE(session_->wait_exit());
    EXPECT_TRUE(WIFSIGNALED(session_->status()) && WTERMSIG(session_->status()) == SIGTERM)
        << "wait status " << session_->status();
    EXPECT_TRUE(given_back(*session_));
}

// The tour keeps to rows 0-23: on a terminal of 24 rows every screen shows whole, and nothing is
// said at exit about rows that were not shown.
TEST_F(Demo, FitsATerminalOf24Rows) {
    start(24);
    std::string typed;
    for (const tour_stop& stop : stops) {
        session_->type(std::string(stop.keys_from_start).substr(typed.size()));
        typed = stop.keys_from_start;
        ASSERT_TRUE(titled(stop.title));
        EXPECT_TRUE(session_->wait_for([](const TerminalScreen& s) {
            return shown_attribute(s.cell(0, 23)) == 0x70;
        })) << "no help line on row 23:\n"
            << screen().dump();
    }
    session_->type(esc);
    EXPECT_TRUE(left_cleanly());
    EXPECT_EQ(session_->output().find("too few"), std::string::npos);
}

// In a terminal too narrow for the tour the columns it cannot show are named at exit, as lost
// rows are; the blank row 24 of a 24-row terminal is no loss.
TEST_F(Demo, NamesTheColumnsANarrowTerminalCannotShow) {
    SessionOptions options;
    options.program = DEMO_BINARY;
    options.rows = 24;
    options.cols = 60;
    session_ = std::make_unique<PtySession>(dir_.path(), options);
    ASSERT_TRUE(session_->started());
    ASSERT_TRUE(shows(1, 0, "zokdemo: the console toolkit"));
    session_->type(esc);
    ASSERT_TRUE(session_->wait_exit());
    session_->settle();
    EXPECT_NE(session_->output().find(
                  "the terminal had too few columns: 20 columns of the screen were not shown"),
              std::string::npos)
        << screen().dump();
    EXPECT_EQ(session_->output().find("too few rows"), std::string::npos) << screen().dump();
}

// The cleared screen at exit is the terminal's own blank, not light grey on black: in a light
// terminal no black block is left behind. Nothing is left drawn, so the shell's line starts where
// the demo put the cursor, at the top.
TEST_F(Demo, LeavesTheTerminalsOwnColoursBehind) {
    start();
    ASSERT_TRUE(titled(stops[0].title));
    session_->type(esc);
    ASSERT_TRUE(left_cleanly());
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 80; ++x)
            ASSERT_EQ(shown_attribute(screen().cell(x, y)), -1) << "(" << x << ", " << y << ")";
    EXPECT_EQ(screen().cursor_x(), 0);
    EXPECT_EQ(screen().cursor_y(), 0);
}

// From every screen each leaving key ends the tour. In the form's fields the line editor takes
// every key but Enter and Esc, so there Esc alone leaves.
class DemoLeaves : public Demo, public ::testing::WithParamInterface<std::tuple<int, bool>> {};

TEST_P(DemoLeaves, FromEveryScreen) {
    int screen_index = std::get<0>(GetParam());
    bool alt_x = std::get<1>(GetParam());
    start();
    session_->type(stops[screen_index].keys_from_start);
    ASSERT_TRUE(titled(stops[screen_index].title));
    session_->type(alt_x ? key_bytes::alt_x : esc);
    if (alt_x && screen_index == 2) {
        // The line editor passes over Alt-X: the form stays, and Esc leaves from there.
        session_->settle();
        EXPECT_FALSE(session_->exited());
        EXPECT_TRUE(titled(stops[screen_index].title));
        session_->type(esc);
    }
    EXPECT_TRUE(left_cleanly());
}

INSTANTIATE_TEST_SUITE_P(EscAndAltX, DemoLeaves,
                         ::testing::Combine(::testing::Range(0, 6), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<int, bool>>& info) {
                             return param_names::as_test_name(
                                 std::string(stops[std::get<0>(info.param)].title) +
                                 (std::get<1>(info.param) ? " Alt-X" : " Esc"));
                         });

}  // namespace
