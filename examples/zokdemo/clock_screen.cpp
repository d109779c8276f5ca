// Screen 4: the clock and date as the program's DOS clock keeps them, and the shift flags, both
// read again many times a second while no key is waiting.
#include "console/key_codes.h"
#include "examples/zokdemo/tour.h"

// The panel is drawn once; after that each pass of the loop redraws only the clock and the flags
// over it. read_key is called only when a key is waiting, so the time keeps running between keys.
// The result tells the caller whether to go on (true) or leave (false).
static const i16 panel_attr = 0x1F;
static const i16 lit_attr = 0x2F;  // a flag that is set
static const i16 dark_attr = 0x18;

static const char* const weekdays[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                        "Thursday", "Friday", "Saturday"};
// Indexed by bit number, so the lowest bit's name comes first although it is drawn rightmost.
static const char* const flag_names[8] = {"R.Shift", "L.Shift", "Ctrl", "Alt",
                                          "Scroll",  "Num",     "Caps", "Insert"};

static void draw_clock() {
    i16 year, month, day, weekday, hour, minute, second, hundredths;
    get_date(&year, &month, &day, &weekday);
    get_time(&hour, &minute, &second, &hundredths);
    // The name is padded to nine characters, the length of Wednesday, so a shorter one wipes out
    // the longer one before it. A weekday outside 0 to 6 shows as Sunday instead of indexing past
    // the table.
    printf_at(24, 6, panel_attr, "%04d-%02d-%02d  %-9s", year, month, day,
              weekdays[weekday >= 0 && weekday < 7 ? weekday : 0]);
    printf_at(24, 8, panel_attr, "%02d:%02d:%02d.%02d", hour, minute, second, hundredths);
}

static void draw_flags() {
    i16 flags = shift_state();
    for (i16 bit = 0; bit < 8; ++bit) {
        i16 attr = (flags >> bit) & 1 ? lit_attr : dark_attr;
        // Bit 7 starts at column 8 and bit 0 at 64; seven filled cells in a step of eight leave a
        // gap between flags.
        i16 x = 8 + (7 - bit) * 8;  // bit 7 on the left, as the byte is written
        fill_row(x, 15, ' ', attr, 7);
        set_text_align(2);
        print_at(x + 4, 15, flag_names[bit], attr);
        // The alignment outlasts the call, so it is put back for the prints that follow.
        set_text_align(1);
    }
    printf_at(8, 17, panel_attr, "shift_state() = %02Xh   ", flags & 0xFF);
}

static void draw_panel() {
    open_shadow_window(3, 6, 3, 73, 20, panel_attr);
    print_at(8, 3, " get_date, get_time ", panel_attr);
    print_at(10, 6, "date", panel_attr);
    print_at(10, 8, "time", panel_attr);
    print_at(8, 12, " shift_state: the BIOS shift flags, bit 7 first ", panel_attr);
    print_at(8, 19, "Most terminals tell Insert alone; Linux console and kitty: all.", panel_attr);
}

bool clock_screen() {
    begin_screen(4, "Clock, date, shift flags",
                 "Ins: switch Insert    Enter: next screen    Esc or Alt-X: leave");
    draw_panel();
    for (;;) {
        draw_clock();
        draw_flags();
        // The pause comes only when no key waits, so typed keys are taken without delay.
        if (!key_ready()) {
            pause_briefly();
            continue;
        }
        u16 key = read_key();
        if (is_leave_key(key)) return false;
        if (key == key_enter) return true;
    }
}
