// The shift and lock state of the Linux console's keyboard, which it reports through ioctls on
// the terminal's descriptor. Other terminals tell it only through the kitty keyboard protocol's
// events (kitty_shift_flags), or not at all.
#pragma once

#include "pc/virtual/shift_keys.h"

namespace linux_keyboard {

// The console answers on this descriptor.
bool answers(int fd);

// The keys held and the locks on, as the console tells them: the lights' bits (KDGKBLED, the LED_* masks)
// and the modifier bits (TIOCLINUX 6, 1 << KG_*). Nothing more is the console's to tell (the lock
// keys held, SysRq); whatever does not answer tells nothing held.
shift_keys::keyboard keys_of(unsigned char locks, unsigned char held);
shift_keys::keyboard keys(int fd);

}  // namespace linux_keyboard
