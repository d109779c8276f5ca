// Waiting for a program on a pty to show a text, as a test asserts it: the screen is dumped when
// the text does not come.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/pty_session.h"

// Takes in the program's output until the screen shows text (UTF-8) from (x, y), or the
// session's patience runs out.
inline ::testing::AssertionResult comes_to_show(PtySession& session, int x, int y,
                                                const std::string& text) {
    int count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    if (session.wait_for([&](const TerminalScreen& s) { return s.text(x, y, count) == text; }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no \"" << text << "\" at (" << x << ", " << y << "):\n"
                                         << session.screen().dump();
}
