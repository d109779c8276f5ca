// The terminal's answer to DSR 6n, ESC [ row ; column R: the one place that knows its form. The
// start-up questions' replies (terminal_replies) read it; the key decoder never does, and takes a
// late report for no key, since only F3's forms with a modifier look like one (key_sequences).
#pragma once

#include "pc/terminal/keys/control_sequence.h"

namespace position_report {

// Whether a control sequence, given by its parsed parameters and its final byte, is a report:
// two decimal numbers, row and column from 1, and nothing else. Stores the cursor as 0-based x
// and y (a 0 reads as the first row or column).
bool read(const control_sequence::parameters& p, unsigned char final, int* x, int* y);

}  // namespace position_report
