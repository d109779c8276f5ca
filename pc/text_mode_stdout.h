// The PC's standard output in text mode, as DOS's C libraries wrote it: a line feed goes out as
// CR LF. What both hosts that hand the C library's stdout to the PC write through.
#pragma once

#include <cstddef>

namespace text_mode_stdout {

// The bytes through pc_write_stdout, each LF as CR LF.
void write(const char* bytes, std::size_t count);

}  // namespace text_mode_stdout
