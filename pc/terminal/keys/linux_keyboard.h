// The shift and lock state of the Linux console's keyboard, which it reports through ioctls on
// the terminal's descriptor. Other terminals tell it only through the kitty keyboard protocol's
// events (kitty_shift_flags), or not at all.
#pragma once

#include <cstdint>

namespace linux_keyboard {

// The console answers on this descriptor.
bool answers(int fd);

// The BIOS extended shift flags (int 16h 12h) from the console's state: the flags byte in the
// low byte, left/right Ctrl and Alt in the high byte. Insert (bit 7) is not the console's to tell
// and reads 0; whatever does not answer reads 0.
std::uint16_t shift_flags(int fd);

}  // namespace linux_keyboard
