// The keyboard services: int 16h itself, whose standard functions already turn grey keys into
// their keypad twins and skip the keys only the extended functions know.
#include "pc/dos/bios_calls.h"
#include "pc/pc.h"

std::uint16_t pc_read_keystroke() { return bios::keyboard(0x0000); }

bool pc_keystroke_waiting() {
    bool none;
    bios::keyboard(0x0100, &none);
    return !none;
}

std::uint8_t pc_shift_flags() { return static_cast<std::uint8_t>(bios::keyboard(0x0200)); }

std::uint16_t pc_read_keystroke_ext() { return bios::keyboard(0x1000); }

bool pc_keystroke_waiting_ext() {
    bool none;
    bios::keyboard(0x1100, &none);
    return !none;
}

std::uint16_t pc_shift_flags_ext() { return bios::keyboard(0x1200); }
