// What every test of the console library starts from: the fake PC and the toolkit powered on,
// and the library as a program starts with it. Screen helpers count from 1, as conio does.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "conio/conio_state.h"
#include "pc/fake/fake_pc.h"
#include "tests/console/toolkit_state.h"

struct ConioTest : ::testing::Test {
    void SetUp() override {
        power_on_toolkit();
        conio::power_on();
    }
};

// count characters of screen row y from column x (1-based screen coordinates).
inline std::string screen_text(int x, int y, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += static_cast<char>(fake_pc::char_at(x - 1 + i, y - 1));
    }
    return text;
}

inline int attr_at(int x, int y) { return fake_pc::attr_at(x - 1, y - 1); }

// The hardware cursor in 1-based screen coordinates.
inline int cursor_column() { return fake_pc::cursor_x() + 1; }
inline int cursor_row() { return fake_pc::cursor_y() + 1; }

// Every cell a letter, in attribute 1Eh, so that what a call blanks or moves shows.
inline void fill_screen_with_letters() {
    for (int y = 0; y < 25; ++y) {
        for (int x = 0; x < 80; ++x) {
            fake_pc::screen()[(y * 80 + x) * 2] = static_cast<std::uint8_t>('a' + (x + y) % 26);
            fake_pc::screen()[(y * 80 + x) * 2 + 1] = 0x1E;
        }
    }
}

// The letter fill_screen_with_letters put at (x, y), 1-based.
inline char letter_at(int x, int y) { return static_cast<char>('a' + (x - 1 + y - 1) % 26); }
