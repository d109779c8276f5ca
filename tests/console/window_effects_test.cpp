// The fourteen window openings: the screen at every wait of the animation, the waits' total, and
// the end state against open_window with a patterned screen around the window.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "console/console.h"
#include "pc/fake/fake_pc.h"
#include "tests/console/toolkit_state.h"

namespace {

using effect = void (*)(i16, i16, i16, i16, i16, i16);
using screen_bytes = std::array<std::uint8_t, 4000>;

// All four edges belong to the rectangle, so {10, 10, 13, 12} is four columns by three rows. One
// with right below left or bottom below top covers no cell.
struct rect {
    int left, top, right, bottom;
};

// Returns a copy, so a picture taken here stays as it was when the fake screen is drawn on again.
screen_bytes current_screen() {
    screen_bytes s;
    std::memcpy(s.data(), fake_pc::screen(), s.size());
    return s;
}

// One call of the delay hook: the length asked for and the whole screen as it stood at that
// moment.
struct wait_record {
    unsigned ms;
    screen_bytes screen;
};
// Shared by record_wait, which appends, and the tests, which read it after a run. power_on empties
// it, so it holds the waits of one run.
std::vector<wait_record> waits;

void record_wait(unsigned ms) { waits.push_back({ms, current_screen()}); }

// Has to come before every run. The segment must be selected before a routine draws, because with
// segment 0 its writes go nowhere. The pattern goes straight into the fake screen's bytes, and the
// hook is set once the list is empty.
void power_on() {
    fake_pc::reset();
    select_video_segment();
    fill_letter_pattern();
    waits.clear();
    fake_pc::on_delay(record_wait);
}

// The first cell where two screens differ, for a readable failure.
::testing::AssertionResult same_screen(const screen_bytes& got, const screen_bytes& want) {
    // Two bytes to a cell, 160 to a row, with the attribute at the odd byte. Byte 1771, for
    // example, is the attribute of column 885 % 80 = 5 in row 1771 / 160 = 11.
    for (int i = 0; i < 4000; ++i)
        if (got[i] != want[i])
            return ::testing::AssertionFailure() << "cell " << (i / 2) % 80 << "," << i / 160
                                                 << (i % 2 ? " attribute " : " character ")
                                                 << int(got[i]) << ", want " << int(want[i]);
    return ::testing::AssertionSuccess();
}

// What open_window leaves on the patterned screen: the oracle for each step and the end state.
screen_bytes opened(i16 style, rect r, i16 attr, bool shadow) {
    // Recording stops here, so drawing the expected screen cannot add to waits. It stays off until
    // the next power_on.
    fake_pc::on_delay(nullptr);
    // The expected window is drawn on the fake screen itself, over a fresh pattern, so whatever
    // the routine under test left there is lost.
    fill_letter_pattern();
    if (shadow)
        open_shadow_window(style, r.left, r.top, r.right, r.bottom, attr);
    else
        open_window(style, r.left, r.top, r.right, r.bottom, attr);
    return current_screen();
}

// A row bar has a fixed row and runs from the window's left edge to its right, a column bar has a
// fixed column and runs from top to bottom. The position given with it is read accordingly.
enum class bar { none, row, column };

// The patterned screen with a start bar on it, written byte by byte without the toolkit.
screen_bytes with_bar(bar kind, int at, rect window, std::uint8_t attr) {
    // Repaints the fake screen with the bare pattern. The bar goes only into the returned copy, so
    // the live screen does not show it afterwards.
    fill_letter_pattern();
    screen_bytes s = current_screen();
    auto put = [&](int x, int y, std::uint8_t ch) {
        s[(y * 80 + x) * 2] = ch;
        s[(y * 80 + x) * 2 + 1] = attr;
    };
    // One character repeated over the full width, both edges included, with no corner pieces. With
    // bar::none neither loop runs and the plain pattern comes back.
    if (kind == bar::row)
        for (int x = window.left; x <= window.right; ++x) put(x, at, 196);
    if (kind == bar::column)
        for (int y = window.top; y <= window.bottom; ++y) put(at, y, 179);
    return s;
}

// Outside the pattern's 40h to 7Fh, so a cell the routine failed to draw cannot pass for a drawn
// one.
const i16 attr = 0x1E;

// ---- The screen at each wait --------------------------------------------------------------------

struct step_case {
    const char* name;
    effect run;
    i16 style;
    rect window;
    // With bar::none there is no first wait for a figure, and bar_at and bar_ms are not looked at.
    bar start;  // the start figure, shown at the first wait
    int bar_at;
    unsigned bar_ms, step_ms;
    // The window expected at each wait after the start figure, in order. The list need not end
    // with the full window: the larger explosions draw that after their last wait.
    std::vector<rect> steps;
};

TEST(WindowEffects, StepFramesAtEachWait) {
    // The unfold bars sit at the middle, rounded down: rows 5 to 10 give (5 + 10) / 2 = 7 and a
    // first step of two rows, 7 and 8, while rows 5 to 11 give 8 and a first step of three, 7 to
    // 9. The sweeps to the side start two columns wide, so five columns take four steps. Those up
    // and down start three rows high, so five rows take three.
    const step_case cases[] = {
        // clang-format off
        // name, routine, style, window, start figure and its row or column;
        //   the start figure's wait and each step's, then the window as each step draws it
        {"explode wide",           explode_window,           0, {10, 5, 69, 19},  bar::none,   0,
         0,  15, {{38, 11, 41, 13}, {34, 10, 45, 14}, {30, 9, 49, 15}, {26, 8, 53, 16},
                 {22, 7, 57, 17}, {18, 6, 61, 18}}},
        {"explode tall",           explode_window,           3, {30, 2, 39, 22},  bar::none,   0,
         0,  15, {{33, 11, 36, 13}, {32, 8, 37, 16}, {31, 5, 38, 19}}},
        {"explode whole screen",   explode_window,           0, {0, 0, 79, 24},   bar::none,   0,
         0,  15, {{38, 11, 41, 13}, {35, 10, 44, 14}, {32, 9, 47, 15}, {29, 8, 50, 16},
                 {26, 7, 53, 17}, {23, 6, 56, 18}, {20, 5, 59, 19}, {17, 4, 62, 20},
                 {14, 3, 65, 21}, {11, 2, 68, 22}, {8, 1, 71, 23}}},
        {"explode margins 0",      explode_window,           0, {10, 10, 13, 12}, bar::none,   0,
         0,  15, {{10, 10, 13, 12}}},
        {"unfold vertical odd",    unfold_window_vertical,   0, {10, 5, 30, 10},  bar::row,    7,
         20, 10, {{10, 7, 30, 8}, {10, 6, 30, 9}, {10, 5, 30, 10}}},
        {"unfold vertical even",   unfold_window_vertical,   0, {10, 5, 30, 11},  bar::row,    8,
         20, 10, {{10, 7, 30, 9}, {10, 6, 30, 10}, {10, 5, 30, 11}}},
        {"unfold horizontal odd",  unfold_window_horizontal, 3, {10, 5, 15, 9},   bar::column, 12,
         10, 5,  {{12, 5, 13, 9}, {11, 5, 14, 9}, {10, 5, 15, 9}}},
        {"unfold horizontal even", unfold_window_horizontal, 0, {10, 5, 16, 9},   bar::column, 13,
         10, 5,  {{12, 5, 14, 9}, {11, 5, 15, 9}, {10, 5, 16, 9}}},
        {"sweep right",            sweep_window_right,       0, {10, 5, 14, 9},   bar::column, 10,
         10, 5,  {{10, 5, 11, 9}, {10, 5, 12, 9}, {10, 5, 13, 9}, {10, 5, 14, 9}}},
        {"sweep left",             sweep_window_left,        0, {10, 5, 14, 9},   bar::column, 14,
         10, 5,  {{13, 5, 14, 9}, {12, 5, 14, 9}, {11, 5, 14, 9}, {10, 5, 14, 9}}},
        {"sweep down",             sweep_window_down,        3, {10, 5, 14, 9},   bar::row,    5,
         30, 20, {{10, 5, 14, 7}, {10, 5, 14, 8}, {10, 5, 14, 9}}},
        {"sweep up",               sweep_window_up,          0, {10, 5, 14, 9},   bar::row,    9,
         30, 20, {{10, 7, 14, 9}, {10, 6, 14, 9}, {10, 5, 14, 9}}},
        // clang-format on
    };
    for (const step_case& c : cases) {
        SCOPED_TRACE(c.name);
        power_on();
        const rect& w = c.window;
        c.run(c.style, w.left, w.top, w.right, w.bottom, attr);
        std::vector<wait_record> seen = waits;

        // The start figure, if there is one, takes the first record and moves the steps up by one.
        std::size_t first_step = c.start == bar::none ? 0 : 1;
        // Must stop the test on a mismatch, since the code below indexes seen by these counts.
        ASSERT_EQ(seen.size(), first_step + c.steps.size());
        if (c.start != bar::none) {
            EXPECT_EQ(seen[0].ms, c.bar_ms);
            EXPECT_TRUE(same_screen(seen[0].screen, with_bar(c.start, c.bar_at, w, attr)))
                << "start figure";
        }
        // The whole screen is compared with a window freshly opened on the pattern, so a remnant
        // of the bar or of a smaller frame fails the step, and so does a stray cell outside it.
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const wait_record& at = seen[first_step + i];
            EXPECT_EQ(at.ms, c.step_ms) << "step " << i;
            EXPECT_TRUE(same_screen(at.screen, opened(c.style, c.steps[i], attr, false)))
                << "step " << i;
        }
    }
}

// ---- All fourteen: total wait, end state, shadow drawn last -------------------------------------

struct routine {
    const char* name;
    effect run;
    bool shadow;
    unsigned total_ms[3];  // on the three windows below
};

// One wide, one tall, and one of four columns by three rows. The same index picks the style and
// the entry of total_ms, so the three arrays must keep one order.
const rect windows[3] = {{10, 5, 69, 19}, {30, 2, 39, 22}, {10, 10, 13, 12}};
const i16 styles[3] = {13, 4, 1};

// Each total is the start figure's wait plus the steps. On the first window, 60 columns by 15
// rows, unfolding horizontally takes 10 + 30 * 5 = 160, sweeping right 10 + 59 * 5 = 305 and
// sweeping down 30 + 13 * 20 = 290. A shadow adds no wait, so both forms of a routine have equal
// totals.
const routine routines[] = {
    {"explode", explode_window, false, {90, 45, 15}},
    {"explode shadow", explode_shadow_window, true, {90, 45, 15}},
    {"unfold horizontal", unfold_window_horizontal, false, {160, 35, 20}},
    {"unfold shadow horizontal", unfold_shadow_window_horizontal, true, {160, 35, 20}},
    {"unfold vertical", unfold_window_vertical, false, {90, 120, 30}},
    {"unfold shadow vertical", unfold_shadow_window_vertical, true, {90, 120, 30}},
    {"sweep right", sweep_window_right, false, {305, 55, 25}},
    {"sweep shadow right", sweep_shadow_window_right, true, {305, 55, 25}},
    {"sweep left", sweep_window_left, false, {305, 55, 25}},
    {"sweep shadow left", sweep_shadow_window_left, true, {305, 55, 25}},
    {"sweep down", sweep_window_down, false, {290, 410, 50}},
    {"sweep shadow down", sweep_shadow_window_down, true, {290, 410, 50}},
    {"sweep up", sweep_window_up, false, {290, 410, 50}},
    {"sweep shadow up", sweep_shadow_window_up, true, {290, 410, 50}},
};

TEST(WindowEffects, EveryRoutineEndsAsOpenWindow) {
    for (const routine& r : routines) {
        for (int i = 0; i < 3; ++i) {
            const rect& w = windows[i];
            SCOPED_TRACE(::testing::Message()
                         << r.name << " style " << styles[i] << " on " << w.left << "," << w.top
                         << "," << w.right << "," << w.bottom);
            power_on();
            r.run(styles[i], w.left, w.top, w.right, w.bottom, attr);
            // Taken before opened is called below, which redraws the same screen.
            screen_bytes end = current_screen();
            EXPECT_EQ(fake_pc::total_delay_ms(), r.total_ms[i]);
            EXPECT_TRUE(same_screen(end, opened(styles[i], w, attr, r.shadow)));
            // Attribute 8 is the shadow's alone: it must not show before the last wait is over.
            for (const wait_record& at : waits)
                for (int b = 1; b < 4000; b += 2) ASSERT_NE(at.screen[b], 8) << "cell " << b / 2;
        }
    }
}

// ---- Windows too small for the animation --------------------------------------------------------

TEST(WindowEffects, ExplodeOnASmallWindowStaysInsideIt) {
    // Each has fewer than four columns or fewer than three rows, the size of the smallest step in
    // the table of step frames.
    const rect cases[] = {{10, 5, 11, 20}, {10, 5, 40, 6}, {10, 5, 10, 5}, {10, 5, 12, 5}};
    for (const rect& w : cases) {
        SCOPED_TRACE(::testing::Message()
                     << w.left << "," << w.top << "," << w.right << "," << w.bottom);
        power_on();
        // The untouched pattern, kept from before the run as the reference for the cells outside
        // the window.
        screen_bytes pattern = current_screen();
        explode_window(0, w.left, w.top, w.right, w.bottom, attr);
        EXPECT_EQ(fake_pc::total_delay_ms(), 15u);
        EXPECT_TRUE(same_screen(current_screen(), opened(0, w, attr, false)));
        // At every wait, too, nothing outside the window may have been drawn.
        for (const wait_record& at : waits) {
            for (int y = 0; y < 25; ++y)
                for (int x = 0; x < 80; ++x) {
                    bool inside = x >= w.left && x <= w.right && y >= w.top && y <= w.bottom;
                    int cell = (y * 80 + x) * 2;
                    if (inside) continue;
                    ASSERT_EQ(at.screen[cell], pattern[cell]) << x << "," << y;
                    ASSERT_EQ(at.screen[cell + 1], pattern[cell + 1]) << x << "," << y;
                }
        }
    }
}

// A window that covers no cell leaves nowhere to draw: its one step is the wait alone.
TEST(WindowEffects, ExplodeOnAnEmptyWindowDrawsNothing) {
    // Reversed columns, reversed rows, a right edge just one short of the left, and both
    // directions reversed.
    const rect cases[] = {{20, 5, 10, 10}, {10, 9, 20, 5}, {10, 5, 9, 5}, {40, 12, 0, 0}};
    for (const rect& w : cases) {
        SCOPED_TRACE(::testing::Message()
                     << w.left << "," << w.top << "," << w.right << "," << w.bottom);
        power_on();
        screen_bytes pattern = current_screen();
        explode_window(0, w.left, w.top, w.right, w.bottom, attr);
        EXPECT_EQ(fake_pc::total_delay_ms(), 15u);
        EXPECT_TRUE(same_screen(current_screen(), pattern));
    }
}

// Here total_ms is the start bar's wait alone, as no step follows it.
struct bar_only_case {
    const char* name;
    effect run;
    rect window;
    bar start;
    int bar_at;
    unsigned total_ms;
    bool shadow;
};

TEST(WindowEffects, WindowTooSmallForAStepKeepsItsStartBar) {
    // Unfolding and sweeping sideways get one column where a step needs two. Unfolding vertically
    // gets one row of the two it needs, and sweeping down or up two rows of three. The bar of
    // sweep up lies on the bottom row, 6.
    const bar_only_case cases[] = {
        {"unfold horizontal", unfold_window_horizontal, {10, 5, 10, 9}, bar::column, 10, 10, false},
        {"sweep right", sweep_window_right, {10, 5, 10, 9}, bar::column, 10, 10, false},
        {"sweep left", sweep_window_left, {10, 5, 10, 9}, bar::column, 10, 10, false},
        {"unfold vertical", unfold_window_vertical, {10, 5, 20, 5}, bar::row, 5, 20, false},
        {"sweep down", sweep_window_down, {10, 5, 20, 6}, bar::row, 5, 30, false},
        {"sweep up", sweep_window_up, {10, 5, 20, 6}, bar::row, 6, 30, false},
        {"sweep shadow down", sweep_shadow_window_down, {10, 5, 20, 6}, bar::row, 5, 30, true},
        // clang-format off
        {"unfold shadow horizontal", unfold_shadow_window_horizontal,
         {10, 5, 10, 9}, bar::column, 10, 10, true},
        // clang-format on
    };
    for (const bar_only_case& c : cases) {
        SCOPED_TRACE(c.name);
        power_on();
        const rect& w = c.window;
        // The style has no part in the expected screen, because a frame is not drawn at these
        // sizes.
        c.run(3, w.left, w.top, w.right, w.bottom, attr);
        screen_bytes end = current_screen();
        EXPECT_EQ(fake_pc::total_delay_ms(), c.total_ms);
        screen_bytes want = with_bar(c.start, c.bar_at, w, attr);
        if (c.shadow) {
            // draw_shadow works on the live screen, where with_bar left only the pattern. The
            // expected picture is therefore copied back first, given its shadow there and read out
            // again.
            std::memcpy(fake_pc::screen(), want.data(), want.size());
            draw_shadow(1, w.left, w.top, w.right, w.bottom);
            want = current_screen();
        }
        EXPECT_TRUE(same_screen(end, want));
    }
}

}  // namespace
