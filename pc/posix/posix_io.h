// The few POSIX helpers that the Linux hosts and the file streams share: writing a whole buffer,
// a millisecond clock, and which signals end the program.
#pragma once

#include <cstddef>

namespace posix_io {

// Writes all count bytes at the descriptor, across short writes and interrupted calls. A
// descriptor that would block is waited for. False on any other failure or a write of nothing.
bool write_all(int fd, const void* bytes, std::size_t count);

// Milliseconds on the monotonic clock since some fixed moment.
long long monotonic_ms();

// The signals whose default action ends the program and that it may catch: the terminal is put
// back on them, and a file being replaced holds them off until it is whole.
extern const int ending_signals[5];

}  // namespace posix_io
