// What every test of the toolkit starts from: a freshly powered-on fake PC and the toolkit's own
// globals as a program starts with them, so that no test sees what the one before it left.
#pragma once

#include <cstdint>

#include "console/console.h"
#include "pc/fake/fake_pc.h"

inline void power_on_toolkit() {
    fake_pc::reset();
    video_segment = 0;
    text_align = 1;
    key_slot = 0;
    key_slot_empty = 1;
    cursor_visible = 1;
}

// Every cell unlike its neighbours: letters in attributes 40h-7Fh, so never a frame piece, a
// block or shade character, nor attribute 7, 8, 1Eh or 1Fh, which the routines write.
inline void fill_letter_pattern() {
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 80; ++x) {
            fake_pc::screen()[(y * 80 + x) * 2] = static_cast<std::uint8_t>('a' + (x + y) % 26);
            fake_pc::screen()[(y * 80 + x) * 2 + 1] =
                static_cast<std::uint8_t>(0x40 + (x + 7 * y) % 64);
        }
}
