// The keys the BIOS shift flags tell of, as a host's keyboard knows them (each side of Shift,
// Ctrl and Alt apart, the lock keys held, SysRq, and the locks' states), and the one builder of
// the flags from them. Every host's keyboard (the kitty keyboard protocol's events, the browser's
// key codes, the Linux console's bits) keeps this state, so that the same keys held give the same
// flags on every front.
#pragma once

#include <cstdint>

namespace shift_keys {

// The keys held.
constexpr unsigned left_shift = 0x001, right_shift = 0x002;
constexpr unsigned left_ctrl = 0x004, right_ctrl = 0x008;
constexpr unsigned left_alt = 0x010, right_alt = 0x020;
constexpr unsigned scroll_lock_key = 0x040, num_lock_key = 0x080, caps_lock_key = 0x100;
constexpr unsigned sys_req_key = 0x200;  // Alt and Print Screen
constexpr unsigned shift = left_shift | right_shift;
constexpr unsigned ctrl = left_ctrl | right_ctrl;
constexpr unsigned alt = left_alt | right_alt;

// The locks on.
constexpr unsigned scroll_lock = 1, num_lock = 2, caps_lock = 4;

struct keyboard {
    unsigned held = 0;
    unsigned locks = 0;
};

// The BIOS shift flags: the standard byte low (int 16h 02h: right and left Shift, Ctrl and Alt of
// either side, the three locks; bit 7, Insert, is the PC's own and left 0) and the extended
// service's second byte high (int 16h 12h: left Ctrl, left Alt, right Ctrl, right Alt, the lock
// keys held, SysRq held).
std::uint16_t bios_flags(const keyboard& k);

}  // namespace shift_keys
