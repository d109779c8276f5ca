// The int 33h services of the emulated PC on the fake front: reset and the buttons, the pointer's
// counter, the press and release counts with their positions, the range, the queue a waiting
// program is handed reports from, and the pointer that shows on the screen but never in the
// bytes a program reads back.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "pc/fake/fake_pc.h"
#include "pc/pc.h"
#include "tests/param_names.h"

namespace {

// Bits of the mask that push_mouse takes and state() prints. presses() and releases() take an
// index instead: 0, 1 and 2 stand for these three in turn.
constexpr std::uint8_t left = 1, right = 2, middle = 4;

// The emulated PC is reached through free functions and keeps its state between calls, so each
// test starts from a fresh reset. The helpers below turn an answer into one string, so that a
// single comparison covers the buttons or count and both coordinates.
class MouseDriver : public ::testing::Test {
  protected:
    void SetUp() override { fake_pc::reset(); }

    // Hands the driver every event pushed so far: a key read takes what came before the key.
    void take_all() {
        // The keyboard must be empty on entry: with an older key waiting, the read would take that
        // one and leave this space behind for the test's next read.
        fake_pc::type_key(0x3920);
        pc_read_keystroke();
        EXPECT_EQ(fake_pc::mouse_events_waiting(), 0u);
    }
    // Positions come back in units of eight to a cell, while push_mouse takes cells: column 7, row
    // 8 reads as 56,64.
    std::string state() {
        std::int16_t x, y;
        const int buttons = pc_mouse_state(&x, &y);
        return std::to_string(buttons) + " " + std::to_string(x) + "," + std::to_string(y);
    }
    // Not a pure query: asking sets the button's press count back to zero, so a second call gives
    // 0 with the same position.
    std::string presses(int button) {
        std::int16_t x, y;
        const int n = pc_mouse_presses(static_cast<std::uint8_t>(button), &x, &y);
        return std::to_string(n) + " " + std::to_string(x) + "," + std::to_string(y);
    }
    std::string releases(int button) {
        std::int16_t x, y;
        const int n = pc_mouse_releases(static_cast<std::uint8_t>(button), &x, &y);
        return std::to_string(n) + " " + std::to_string(x) + "," + std::to_string(y);
    }
};

TEST_F(MouseDriver, ResetAnswersTheButtonsAndPutsThePointerHiddenInTheMiddle) {
    EXPECT_EQ(pc_mouse_reset(), 3);
    EXPECT_EQ(state(), "0 320,96");  // 100 rounded down to its row's first unit
    // Cell 40,12 is 320 / 8 and 96 / 8, where the reset puts the pointer. Attribute 7 is the
    // untouched screen's; a pointer there would show 0x70.
    EXPECT_EQ(fake_pc::shown_attr_at(40, 12), 7) << "hidden until shown";
    fake_pc::set_mouse_buttons(2);
    EXPECT_EQ(pc_mouse_reset(), 2);
}

TEST_F(MouseDriver, WithoutAMouseEveryServiceDoesNothingAndReadsZero) {
    fake_pc::set_mouse_buttons(0);
    ASSERT_EQ(pc_mouse_reset(), 0);
    pc_mouse_show();
    fake_pc::push_mouse(5, 5, left);
    pc_mouse_set_position(100, 100);
    EXPECT_EQ(state(), "0 0,0");
    EXPECT_EQ(presses(0), "0 0,0");
    // The whole screen is searched, since a pointer shown by mistake could be at the middle, at
    // the pushed cell or at the set position.
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 80; ++x) ASSERT_EQ(fake_pc::shown_attr_at(x, y), 7) << x << "," << y;
    // The mouse event was pushed before this key, so it would be reported first if it had been
    // queued at all.
    fake_pc::type_key(0x1C0D);
    EXPECT_EQ(pc_wait_for_input(), pc_input_key) << "the keys alone still come";
}

TEST_F(MouseDriver, TheCounterShowsThePointerOnlyAtZero) {
    ASSERT_EQ(pc_mouse_reset(), 3);
    struct step {
        void (*call)();
        bool shown;
    } steps[] = {
        {pc_mouse_show, true},   // -1 to 0
        {pc_mouse_show, true},   // stays 0: a show never goes above it
        {pc_mouse_hide, false},  // -1
        {pc_mouse_hide, false},  // -2
        {pc_mouse_show, false},  // -1: as many shows as hides
        {pc_mouse_show, true},   // 0
    };
    // The steps build on each other: the counter starts at -1 after the reset and carries over
    // from one call to the next.
    for (std::size_t i = 0; i < sizeof steps / sizeof steps[0]; ++i) {
        steps[i].call();
        EXPECT_EQ(fake_pc::shown_attr_at(40, 12) != 7, steps[i].shown) << "step " << i;
    }
    EXPECT_EQ(pc_mouse_reset(), 3);
    EXPECT_EQ(fake_pc::shown_attr_at(40, 12), 7) << "a reset hides it again";
}

TEST_F(MouseDriver, ThePointerInvertsTheCellOnScreenAndNeverInTheBytesReadBack) {
    // Two bytes a cell, character then attribute: row 3, column 7 starts at (3 * 80 + 7) * 2 =
    // 494, the same offset the peeks below use in segment B800h.
    fake_pc::screen()[(3 * 80 + 7) * 2] = 'A';
    fake_pc::screen()[(3 * 80 + 7) * 2 + 1] = 0x9E;  // blinking yellow on blue
    ASSERT_EQ(pc_mouse_reset(), 3);
    pc_mouse_show();
    fake_pc::push_mouse(7, 3, 0);
    take_all();
    // 0x9E & 0x77 is 0x16, and 0x16 ^ 0x77 is 0x61.
    EXPECT_EQ(fake_pc::shown_attr_at(7, 3), 0x61) << "blink and intensity gone, colours inverted";
    EXPECT_EQ(pc_peek(0xB800, 3 * 160 + 7 * 2), 'A');
    EXPECT_EQ(pc_peek(0xB800, 3 * 160 + 7 * 2 + 1), 0x9E);
    // A write under the pointer lands in the page and shows inverted; the pointer moves on and
    // leaves the write as it was.
    pc_poke(0xB800, 3 * 160 + 7 * 2 + 1, 0x1F);
    // 0x1F & 0x77 is 0x17, and flipped by 0x77 gives 0x60. Swapping the two colours would give
    // 0x71, so this value tells inverting from swapping.
    EXPECT_EQ(fake_pc::shown_attr_at(7, 3), 0x60);
    EXPECT_EQ(pc_peek(0xB800, 3 * 160 + 7 * 2 + 1), 0x1F);
    fake_pc::push_mouse(8, 3, 0);
    take_all();
    EXPECT_EQ(fake_pc::shown_attr_at(7, 3), 0x1F);
    EXPECT_EQ(fake_pc::shown_attr_at(8, 3), 0x70);
    pc_mouse_hide();
    EXPECT_EQ(fake_pc::shown_attr_at(8, 3), 7);
}

TEST_F(MouseDriver, PressesAndReleasesAreCountedPerButtonWithTheLastPosition) {
    ASSERT_EQ(pc_mouse_reset(), 3);
    fake_pc::push_mouse(1, 2, left);
    fake_pc::push_mouse(1, 2, 0);
    fake_pc::push_mouse(3, 4, left);
    fake_pc::push_mouse(5, 6, left | right);
    // One event can carry several changes: from left and right held to middle alone, two buttons
    // go up and one goes down, all at 56,64.
    fake_pc::push_mouse(7, 8, middle);
    take_all();
    EXPECT_EQ(state(), "4 56,64");
    EXPECT_EQ(presses(0), "2 24,32");
    EXPECT_EQ(presses(0), "0 24,32") << "asking starts the count again; the position stays";
    EXPECT_EQ(releases(0), "2 56,64");
    EXPECT_EQ(presses(1), "1 40,48");
    EXPECT_EQ(releases(1), "1 56,64");
    EXPECT_EQ(presses(2), "1 56,64");
    // The middle button is still held, so it has no release and its position is the zero left by
    // the reset.
    EXPECT_EQ(releases(2), "0 0,0");
    EXPECT_EQ(pc_mouse_reset(), 3);
    EXPECT_EQ(presses(2), "0 0,0") << "a reset clears the counts";
}

TEST_F(MouseDriver, AMouseOfTwoButtonsHasNoMiddleOne) {
    fake_pc::set_mouse_buttons(2);
    ASSERT_EQ(pc_mouse_reset(), 2);
    fake_pc::push_mouse(1, 1, middle | left);
    take_all();
    // The mask pushed was 5; without the middle bit 1 is left.
    EXPECT_EQ(state(), "1 8,8");
    // The absent button has no presses, yet the answer carries 8,8, where the pointer is, and not
    // 0,0.
    EXPECT_EQ(presses(2), "0 8,8");
}

// The range is in mouse units and the destination in cells; the expected state is in units again.
struct range_case {
    const char* what;
    std::int16_t x_from, x_to, y_from, y_to;
    int to_column, to_row;  // where the mouse goes
    const char* state;
};

// Found by GoogleTest through the argument's namespace, so it must stay beside range_case; without
// it a failure would print the struct's raw bytes.
void PrintTo(const range_case& c, std::ostream* os) { *os << c.what; }

class MouseRange : public MouseDriver, public ::testing::WithParamInterface<range_case> {};

TEST_P(MouseRange, KeepsThePositionInside) {
    const range_case& c = GetParam();
    ASSERT_EQ(pc_mouse_reset(), 3);
    pc_mouse_limit_x(c.x_from, c.x_to);
    pc_mouse_limit_y(c.y_from, c.y_to);
    fake_pc::push_mouse(c.to_column, c.to_row, 0);
    take_all();
    EXPECT_EQ(state(), c.state) << c.what;
}

// The position is held to the range first and then rounded down to its cell: column 79 is 632,
// held to 159, which gives 152; row 24 is 192, held to 47, which gives 40.
INSTANTIATE_TEST_SUITE_P(
    Cases, MouseRange,
    ::testing::Values(range_case{"inside", 80, 159, 16, 47, 15, 4, "0 120,32"},
                      range_case{"left of it and above", 80, 159, 16, 47, 0, 0, "0 80,16"},
                      range_case{"right of it and below", 80, 159, 16, 47, 79, 24, "0 152,40"},
                      range_case{"its ends the other way round", 159, 80, 47, 16, 79, 24,
                                 "0 152,40"},
                      range_case{"one cell", 320, 327, 96, 103, 0, 24, "0 320,96"}),
    param_names::printed());

TEST_F(MouseDriver, ARangeMovesThePositionInAndSetPositionStaysInside) {
    ASSERT_EQ(pc_mouse_reset(), 3);
    pc_mouse_limit_x(0, 79);
    pc_mouse_limit_y(0, 7);
    // No event is pushed here: setting the limits moves the pointer at once, 320 to 79 and so 72,
    // 96 to 7 and so 0.
    EXPECT_EQ(state(), "0 72,0") << "from the middle into the range";
    pc_mouse_set_position(500, 500);
    EXPECT_EQ(state(), "0 72,0");
    pc_mouse_limit_x(0, 639);
    pc_mouse_limit_y(0, 199);
    pc_mouse_set_position(639, 199);
    EXPECT_EQ(state(), "0 632,192");
}

TEST_F(MouseDriver, AWaitingProgramIsHandedEachChangeInTurn) {
    ASSERT_EQ(pc_mouse_reset(), 3);
    fake_pc::push_mouse(2, 2, left);
    fake_pc::push_mouse(2, 2, left);  // no change: no event of its own
    fake_pc::push_mouse(3, 2, left);
    fake_pc::push_mouse(3, 2, 0);
    const char* expected[] = {"1 16,16", "1 24,16", "0 24,16"};
    for (const char* e : expected) {
        // Each wait applies one event only, so the state has to be read before the next wait moves
        // it on.
        ASSERT_EQ(pc_wait_for_input(), pc_input_mouse);
        EXPECT_EQ(state(), e);
    }
    EXPECT_EQ(fake_pc::mouse_events_waiting(), 0u);
    EXPECT_THROW(pc_wait_for_input(), fake_pc::keyboard_empty) << "nothing more will come";
}

TEST_F(MouseDriver, KeysAndTheMouseComeInTheOrderTheyArrived) {
    ASSERT_EQ(pc_mouse_reset(), 3);
    fake_pc::type_key(0x1E61);
    fake_pc::push_mouse(2, 2, left);
    fake_pc::type_key(0x3062);
    fake_pc::push_mouse(2, 2, 0);
    // Waiting only announces a key, which stays until it is read; a mouse event is used up by the
    // wait itself.
    EXPECT_EQ(pc_wait_for_input(), pc_input_key);
    EXPECT_EQ(pc_read_keystroke(), 0x1E61);
    EXPECT_EQ(pc_wait_for_input(), pc_input_mouse);
    EXPECT_EQ(pc_wait_for_input(), pc_input_key) << "the key came before the release";
    EXPECT_EQ(pc_read_keystroke(), 0x3062);
    EXPECT_EQ(pc_wait_for_input(), pc_input_mouse);
    EXPECT_EQ(state(), "0 16,16");
}

TEST_F(MouseDriver, AProgramThatReadsKeysOnlySeesThePointerFollowTheMouse) {
    ASSERT_EQ(pc_mouse_reset(), 3);
    pc_mouse_show();
    fake_pc::push_mouse(9, 9, left);
    fake_pc::push_mouse(10, 9, 0);
    fake_pc::type_key(0x1E61);
    EXPECT_EQ(pc_read_keystroke(), 0x1E61);
    EXPECT_EQ(fake_pc::shown_attr_at(10, 9), 0x70);
    // The press keeps the place where it happened, 9 * 8 = 72, though the pointer has since moved
    // to column 10.
    EXPECT_EQ(presses(0), "1 72,72");
}

}  // namespace
