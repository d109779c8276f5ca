// The C library's stdout made the PC's standard output: what printf and puts write goes through
// pc_write_stdout, in order with the console's other output, as a DOS program's did.
#pragma once

namespace c_standard_output {

// Flushes what stdout holds to where it went so far, then replaces it with an unbuffered
// stream of the PC's standard output in text mode (LF written as CR LF). Once is enough: later
// calls change nothing.
void attach();

}  // namespace c_standard_output
