// Whether a program that ended left the terminal as a shell wants it back: the pty's modes as they
// were before the start, the cursor visible in the terminal's default style, the SGR pen reset,
// no mouse reporting.
#pragma once

#include <gtest/gtest.h>
#include <termios.h>

#include "tests/e2e/pty_session.h"

::testing::AssertionResult same_modes(const termios& before, const termios& now);
::testing::AssertionResult given_back(const PtySession& pty);
