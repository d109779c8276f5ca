// Comparing a screen the fake front left with one saved in DOSBox, in words a reader can act
// on: which cells differ, and how.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>

#include "pc/fake/fake_pc.h"
#include "tests/console/toolkit_state.h"
#include "tests/pc/dos/dos_run.h"
#include "tests/pc/dos/toolkit_sequences.h"

namespace screen_compare {

// The fake front's screen and cursor, in the layout SCRDUMP saves. With the pointer drawn in, the
// mouse pointer is in it where it shows, as for DOS, whose driver draws it into the text page that
// SCRDUMP saves while the program waits; a page's window.pc reads the page itself.
inline dos_run::saved_screen fake_screen(bool pointer_drawn_in = true) {
    dos_run::saved_screen s;
    s.page.assign(reinterpret_cast<const char*>(fake_pc::screen()), 4000);
    for (int cell = 0; pointer_drawn_in && cell < 2000; ++cell) {
        s.page[cell * 2 + 1] = static_cast<char>(fake_pc::shown_attr_at(cell % 80, cell / 80));
    }
    s.row = fake_pc::cursor_y();
    s.column = fake_pc::cursor_x();
    s.start = fake_pc::cursor_start();
    s.end = fake_pc::cursor_end();
    return s;
}

// The first few cells that differ, as (x,y) fake-char/attr vs dos-char/attr; empty when none.
inline std::string differing_cells(const std::string& fake, const std::string& dos) {
    std::string report;
    int shown = 0, total = 0;
    for (int cell = 0; cell < 2000; ++cell) {
        if (fake.compare(cell * 2, 2, dos, cell * 2, 2) == 0) continue;
        if (++total > 8) continue;
        char line[80];
        std::snprintf(line, sizeof line, " (%d,%d) fake %02X/%02X dos %02X/%02X", cell % 80,
                      cell / 80, static_cast<unsigned char>(fake[cell * 2]),
                      static_cast<unsigned char>(fake[cell * 2 + 1]),
                      static_cast<unsigned char>(dos[cell * 2]),
                      static_cast<unsigned char>(dos[cell * 2 + 1]));
        report += line;
        ++shown;
    }
    if (total > shown) report += " ... " + std::to_string(total) + " cells in all";
    return report;
}

// The 4000 bytes and the cursor position; the shape too when asked.
inline void expect_same(const dos_run::saved_screen& fake, const dos_run::saved_screen& dos,
                        bool with_shape) {
    ASSERT_EQ(dos.page.size(), 4000u) << "DOSBox saved no screen";
    EXPECT_EQ(differing_cells(fake.page, dos.page), "");
    EXPECT_EQ(fake.column, dos.column) << "cursor column";
    EXPECT_EQ(fake.row, dos.row) << "cursor row";
    if (with_shape) {
        EXPECT_EQ(fake.start, dos.start) << "cursor shape start";
        EXPECT_EQ(fake.end, dos.end) << "cursor shape end";
    }
}

// Toolkit sequence n on the fake front, as the other fronts run it: from the power-on screen in
// its mode, its keys typed first. Throws fake_pc::keyboard_empty when it reads more keys.
inline void run_on_the_fake_front(int n) {
    const toolkit_sequence& s = toolkit_sequences[n];
    power_on_toolkit();
    fake_pc::set_video_mode(s.mode);
    for (const std::uint16_t* k = s.keys; k != nullptr && *k != 0; ++k) fake_pc::type_key(*k);
    run_toolkit_sequence(n);
}

// A test's name for toolkit sequence n of the differential test's table: number, area, name.
inline std::string sequence_name(const ::testing::TestParamInfo<int>& info) {
    const toolkit_sequence& s = toolkit_sequences[info.param];
    std::string name = std::to_string(info.param) + "_" + s.area + "_" + s.name;
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name;
}

}  // namespace screen_compare
