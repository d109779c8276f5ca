// The terminal's answer to DSR 6n, ESC [ row ; column R: the one place that knows its form, for
// the start-up questions (terminal_replies) and for the key decoder, which must tell it from F3.
#pragma once

#include <cstddef>

namespace position_report {

// Whether a control sequence, given by the bytes between ESC [ and its final byte and by the
// final byte, is a report: two decimal numbers, row and column from 1. Stores the cursor as
// 0-based x and y (a 0 reads as the first row or column).
bool read(const unsigned char* parameters, std::size_t length, unsigned char final, int* x, int* y);

}  // namespace position_report
