// Shared by the key readers: a BIOS keystroke word as the toolkit's key code.
#pragma once

#include "console/console.h"

// The character code when it is non-zero, else the whole word (the scan code times 256).
inline u16 key_code(u16 word) { return (word & 0xFF) != 0 ? (word & 0xFF) : word; }
