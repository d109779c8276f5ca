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

// The cursor keys once a program asked for their application form (DECCKM), as curses does with
// its keypad mode: SS3 instead of CSI.
namespace application {
constexpr const char* up = "\x1bOA";
constexpr const char* down = "\x1bOB";
constexpr const char* right = "\x1bOC";
constexpr const char* left = "\x1bOD";
}  // namespace application
}  // namespace key_bytes
