// The Windows console's key records as the PC's keyboard: the virtual key names the key, its scan
// code (the PC's own, the same set the BIOS reads) says where it sits, the character is what the
// layout typed, and the control-key state tells the modifiers and the locks. The keystroke words
// come from pc/virtual/keystroke_words.h and the shift flags from pc/virtual/shift_keys.h. Plain
// C++ without windows.h, so that it is tested off Windows.
#pragma once

#include <cstddef>
#include <cstdint>

#include "pc/virtual/shift_keys.h"

namespace console_keys {

// KEY_EVENT_RECORD's dwControlKeyState bits, as wincon.h has them.
constexpr std::uint32_t right_alt_pressed = 0x0001, left_alt_pressed = 0x0002;
constexpr std::uint32_t right_ctrl_pressed = 0x0004, left_ctrl_pressed = 0x0008;
constexpr std::uint32_t shift_pressed = 0x0010, num_lock_on = 0x0020, scroll_lock_on = 0x0040;
constexpr std::uint32_t caps_lock_on = 0x0080, enhanced_key = 0x0100;

// One KEY_EVENT_RECORD.
struct record {
    bool down = true;
    std::uint16_t repeat = 1;
    std::uint16_t virtual_key = 0, scan_code = 0;
    std::uint16_t character = 0;  // a UTF-16 code unit, 0 for none
    std::uint32_t control_state = 0;
};

struct state {
    shift_keys::keyboard keyboard;  // the keys held and the locks, as the records told them
};

// The largest number of words one record gives (its repeat count, at most this).
constexpr std::size_t most_words = 16;

// The keystroke words a record gives, into words (most_words of them): a key pressed gives its
// word once for each repeat; a key let go gives none, but for Alt let go after a character code
// typed on the keypad, which the console hands over then. Keeps the keys held for the flags.
std::size_t words_of(state* s, const record& r, std::uint16_t* words);

// The console lost the focus: the releases of the keys held will not come.
void forget_keys_held(state* s);

// The BIOS shift flags: the standard byte low (Insert left 0), the extended byte high.
std::uint16_t shift_flags(const state& s);

}  // namespace console_keys
