// The shift and lock state that the kitty keyboard protocol's events tell: every press and
// release of a modifier or lock key, and the modifiers and locks that every key event carries,
// give the BIOS shift flags for real.
#pragma once

#include <cstdint>

#include "pc/virtual/shift_keys.h"

namespace kitty_shift_flags {

// The modifier bits of an event (its modifiers field less one). Super and hyper have no key on
// the PC and are not looked at; meta counts as Alt.
namespace modifier_bits {
constexpr unsigned shift_bit = 1;
constexpr unsigned alt_bit = 2;
constexpr unsigned ctrl_bit = 4;
// Meta, which some terminals (foot) name the Alt key when Shift is held first: the PC has no
// other key it could be, so it counts as Alt.
constexpr unsigned meta_bit = 32;
constexpr unsigned caps_lock_bit = 64;
constexpr unsigned num_lock_bit = 128;
}  // namespace modifier_bits

// The types of event.
enum event_type : unsigned { press = 1, repeat = 2, release = 3 };

// What the events so far say of the keyboard: the keys held and the locks on, whose BIOS shift
// flags shift_keys::bios_flags gives.
struct keyboard {
    shift_keys::keyboard keys;
};

// The state after one key event: the key's number, its modifier bits and its event type.
void follow(keyboard* k, unsigned code, unsigned modifiers, unsigned type);

// Every key taken as released, the locks left as they are: for when the events of a while went
// elsewhere (to the shell, while the program was stopped).
void release_all(keyboard* k);

}  // namespace kitty_shift_flags
