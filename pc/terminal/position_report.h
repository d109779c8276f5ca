// The terminal's answer to DSR 6n, ESC [ row ; column R: the one place that knows its form. The
// start-up query picks it out of the bytes that arrive, which may hold keys typed meanwhile.
#pragma once

#include <cstddef>

namespace position_report {

// Whether a control sequence, given by the bytes between ESC [ and its final byte and by the
// final byte, is a report: two decimal numbers, row and column from 1. Stores the cursor as
// 0-based x and y (a 0 reads as the first row or column).
bool read(const unsigned char* parameters, std::size_t length, unsigned char final, int* x, int* y);

// Finds the first complete report in bytes[0..*count), takes it out (the bytes around it close
// up and *count shrinks) and stores the cursor as read does. False when there is none.
bool take(unsigned char* bytes, std::size_t* count, int* x, int* y);

}  // namespace position_report
