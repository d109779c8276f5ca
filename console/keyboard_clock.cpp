// Keyboard status and the system clock: keystroke tests, the shift flags, the extended key reader
// (which shares the core's push-back slot) and the DOS date and time.
#include "console/console.h"
#include "console/key_codes.h"
#include "pc/pc.h"

// Both tests look at the keyboard buffer alone, never at the push-back slot.
i16 key_ready() { return pc_keystroke_waiting() ? 1 : 0; }

i16 key_ready_ext() { return pc_keystroke_waiting_ext() ? 1 : 0; }

u16 read_key_ext() {
    if (key_slot_empty == 0) {
        key_slot_empty = 1;
        return key_slot;
    }
    return key_code(pc_read_keystroke_ext());
}

i16 shift_state() { return pc_shift_flags(); }

// The extended reply's high byte (left/right Ctrl and Alt, held locks) is not passed on, so both
// readers give the same eight flags.
i16 shift_state_ext() { return static_cast<i16>(pc_shift_flags_ext() & 0xFF); }

void get_date(i16* year, i16* month, i16* day, i16* weekday) {
    u16 y;
    u8 m, d, w;
    pc_get_date(&y, &m, &d, &w);
    *year = static_cast<i16>(y);
    *month = m;
    *day = d;
    *weekday = w;
}

// DOS answers whether it took the date; like the original, nobody is told.
void set_date(i16 year, i16 month, i16 day) {
    pc_set_date(static_cast<u16>(year), static_cast<u8>(month), static_cast<u8>(day));
}

void get_time(i16* hour, i16* minute, i16* second, i16* hundredths) {
    u8 h, m, s, c;
    pc_get_time(&h, &m, &s, &c);
    *hour = h;
    *minute = m;
    *second = s;
    *hundredths = c;
}

// The hundredths always start again from 0; a refused time is not reported.
void set_time(i16 hour, i16 minute, i16 second) {
    pc_set_time(static_cast<u8>(hour), static_cast<u8>(minute), static_cast<u8>(second), 0);
}
