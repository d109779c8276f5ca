// The bytes an xterm-compatible terminal sends for the keys the editor knows.
#pragma once

namespace key_bytes {
constexpr const char* up = "\x1b[A";
constexpr const char* down = "\x1b[B";
constexpr const char* right = "\x1b[C";
constexpr const char* left = "\x1b[D";
constexpr const char* enter = "\r";
constexpr const char* f2 = "\x1bOQ";
constexpr const char* f3 = "\x1bOR";
constexpr const char* f4 = "\x1bOS";
constexpr const char* f7 = "\x1b[18~";
constexpr const char* f8 = "\x1b[19~";
constexpr const char* f10 = "\x1b[21~";
constexpr const char* alt_x = "\x1bx";
}  // namespace key_bytes
