// The C library's stdout made the PC's standard output on the page (web_standard_output.js
// takes the bytes where emscripten's C library writes them).
#pragma once

namespace web_standard_output {

// From now on stdout is unbuffered and what it is given lands on the PC's console in text mode
// (LF as CR LF), in order with the program's direct output.
void attach();

}  // namespace web_standard_output
