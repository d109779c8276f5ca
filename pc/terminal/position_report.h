// The terminal's answer to DSR 6n, ESC [ row ; column R, picked out of the bytes that arrive,
// which may hold keys typed at the same time.
#pragma once

#include <cstddef>

// Finds the first complete report in bytes[0..*count), takes it out (the bytes around it close
// up and *count shrinks) and stores the cursor as 0-based x and y. False when there is none.
bool take_position_report(unsigned char* bytes, std::size_t* count, int* x, int* y);
