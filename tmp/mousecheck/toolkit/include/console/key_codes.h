// SPDX-License-Identifier: MIT
// The key codes that read_key and read_key_ext return for the keys the toolkit and its programs
// compare against: the character when the key has one, else the scan code times 256.
#pragma once

#include "console/console.h"

// A BIOS keystroke word as a key code: the character code when it is non-zero, else the whole
// word (the scan code times 256).
inline u16 key_code(u16 word) { return (word & 0xFF) != 0 ? (word & 0xFF) : word; }

constexpr u16 key_backspace = 0x0008;
constexpr u16 key_enter = 0x000D;
constexpr u16 key_esc = 0x001B;
constexpr u16 key_alt_x = 0x2D00;
constexpr u16 key_f2 = 0x3C00;
constexpr u16 key_f3 = 0x3D00;
constexpr u16 key_f4 = 0x3E00;
constexpr u16 key_f7 = 0x4100;
constexpr u16 key_f8 = 0x4200;
constexpr u16 key_f10 = 0x4400;
constexpr u16 key_home = 0x4700;
constexpr u16 key_up = 0x4800;
constexpr u16 key_left = 0x4B00;
constexpr u16 key_right = 0x4D00;
constexpr u16 key_end = 0x4F00;
constexpr u16 key_down = 0x5000;
constexpr u16 key_ins = 0x5200;
constexpr u16 key_del = 0x5300;
