// The fixture of the tests that draw on a screen full of the letter pattern: the toolkit at power
// on, the screen as it was before the case ran, and what the case has changed on it since.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "console/console.h"
#include "pc/fake/fake_pc.h"
#include "tests/console/toolkit_state.h"

using cell_list = std::vector<std::pair<int, int>>;  // (x, y) of cells, in screen order

struct rect {
    int left, top, right, bottom;
    bool holds(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

class PatternedScreen : public ::testing::Test {
  protected:
    void SetUp() override { power_on(3); }

    // Power on in a video mode, with the segment selected and the pattern on every cell.
    void power_on(std::uint8_t mode) {
        power_on_toolkit();
        fake_pc::set_video_mode(mode);
        select_video_segment();
        fill_letter_pattern();
        std::memcpy(before_, fake_pc::screen(), sizeof before_);
    }

    std::uint8_t old_char(int x, int y) const { return before_[(y * 80 + x) * 2]; }
    std::uint8_t old_attr(int x, int y) const { return before_[(y * 80 + x) * 2 + 1]; }
    bool unchanged(int x, int y) const {
        return fake_pc::char_at(x, y) == old_char(x, y) && fake_pc::attr_at(x, y) == old_attr(x, y);
    }

    // The cells whose character or attribute byte differs from the pattern.
    cell_list changed_cells() const {
        cell_list cells;
        for (int y = 0; y < 25; ++y)
            for (int x = 0; x < 80; ++x)
                if (!unchanged(x, y)) cells.emplace_back(x, y);
        return cells;
    }

    // True when no cell outside the rectangle has changed; reports the first that has.
    ::testing::AssertionResult unchanged_outside(rect r) const {
        for (int y = 0; y < 25; ++y)
            for (int x = 0; x < 80; ++x)
                if (!r.holds(x, y) && !unchanged(x, y))
                    return ::testing::AssertionFailure() << "cell " << x << "," << y << " changed";
        return ::testing::AssertionSuccess();
    }

  private:
    std::uint8_t before_[4000];
};
