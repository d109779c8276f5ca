// The BIOS shift flags from the keys held.
#include "pc/virtual/shift_keys.h"

namespace shift_keys {

// Tests held and locks against a table of masks and ORs together the flags of the rows that match;
// with no key held and no lock on, the result is 0.
std::uint16_t bios_flags(const keyboard& k) {
    struct bit {
        bool on;
        std::uint16_t flag;
    };
    // Ctrl and Alt each feed two rows, one for either side and one for the side itself: left Ctrl
    // alone gives 0x0004 | 0x0100 = 0x0104.
    const bit bits[] = {
        {(k.held & right_shift) != 0, 0x0001},  {(k.held & left_shift) != 0, 0x0002},
        {(k.held & ctrl) != 0, 0x0004},         {(k.held & alt) != 0, 0x0008},
        {(k.locks & scroll_lock) != 0, 0x0010}, {(k.locks & num_lock) != 0, 0x0020},
        {(k.locks & caps_lock) != 0, 0x0040},   {(k.held & left_ctrl) != 0, 0x0100},
        {(k.held & left_alt) != 0, 0x0200},     {(k.held & right_ctrl) != 0, 0x0400},
        {(k.held & right_alt) != 0, 0x0800},    {(k.held & scroll_lock_key) != 0, 0x1000},
        {(k.held & num_lock_key) != 0, 0x2000}, {(k.held & caps_lock_key) != 0, 0x4000},
        {(k.held & sys_req_key) != 0, 0x8000},
    };
    std::uint16_t flags = 0;
    for (const bit& b : bits) {
        if (b.on) flags |= b.flag;
    }
    return flags;
}

}  // namespace shift_keys
