// What every screen of the tour shares: the desktop, the title and help bars, the leaving keys.
#include "console/key_codes.h"
#include "examples/zokdemo/tour.h"

static const i16 desktop_char = 0xB0;  // light shade, so that shadows show over it

// Every screen covers rows 0-23 whole, so nothing of the last one needs clearing first.
void begin_screen(i16 number, const char* title, const char* help) {
    hide_cursor();
    for (i16 y = 1; y < help_row; ++y) fill_row(0, y, desktop_char, desktop_attr, 80);
    fill_row(0, 0, ' ', bar_attr, 80);
    print_at(1, 0, "zokdemo: the console toolkit", bar_attr);
    // Right-aligned text ends one column before x: column 79 stays a blank margin.
    set_text_align(3);
    printf_at(79, 0, bar_attr, "%d/%d  %s", number, tour_screens, title);
    set_text_align(1);
    fill_row(0, help_row, ' ', bar_attr, 80);
    print_at(1, help_row, help, bar_attr);
    fill_row(0, help_row + 1, ' ', 7, 80);
}

bool is_leave_key(u16 key) { return key == key_esc || key == key_alt_x; }

bool wait_next_key() { return !is_leave_key(read_key()); }

void pause_briefly() {
    for (int i = 0; i < 4; ++i) explode_window(0, 1, 1, 0, 0, 0);
}
