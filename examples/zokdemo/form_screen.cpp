// Screen 3: a small form of input fields. Each field is the line editor: typing first replaces the
// text, the arrows, Home, End, Backspace and Del edit it, Ins switches between insert (a tall
// cursor) and overwrite (an underline), Enter keeps it and goes on, Esc leaves the tour.
#include "console/key_codes.h"
#include "examples/zokdemo/tour.h"

static const i16 form_attr = 0x1F;
static const i16 field_attr = 0x30;

struct form_field {
    const char* label;
    i16 max_length;
    char text[25];  // the longest field and its terminator
};

static form_field fields[] = {
    {"Name", 24, "Ada Lovelace"},
    {"City", 20, "London"},
    {"Board", 2, "7"},
};
static const i16 field_count = sizeof fields / sizeof fields[0];
static const i16 field_x = 24;

static i16 field_y(i16 i) { return 6 + i * 2; }

static void draw_form() {
    open_shadow_window(3, 10, 3, 69, 18, form_attr);
    print_at(12, 3, " input_field ", form_attr);
    for (i16 i = 0; i < field_count; ++i) {
        printf_at(13, field_y(i), form_attr, "%-6s", fields[i].label);
        fill_row(field_x, field_y(i), ' ', field_attr, fields[i].max_length);
        print_at(field_x, field_y(i), fields[i].text, field_attr);
    }
    print_at(13, 13, "Type to replace a field, arrows to edit it.", form_attr);
    print_at(13, 14, "Ins: insert (tall cursor) or overwrite (underline).", form_attr);
}

bool form_screen() {
    begin_screen(3, "Input fields", "Enter: next field    Ins: insert/overwrite    Esc: leave");
    draw_form();
    show_cursor();
    for (i16 i = 0; i < field_count; ++i) {
        u16 end =
            input_field(field_x, field_y(i), fields[i].text, fields[i].max_length, field_attr);
        // Drawn again in the field's colours: the highlight marks only the field being edited.
        fill_row(field_x, field_y(i), ' ', field_attr, fields[i].max_length);
        print_at(field_x, field_y(i), fields[i].text, field_attr);
        if (end == key_esc) return false;
    }
    hide_cursor();
    // "Hi" and not "Hello": with the name and the city at their full lengths the line still
    // leaves a blank column before the frame.
    printf_at(13, 16, 0x1E, "Hi, %s of %s:", fields[0].text, fields[1].text);
    printf_at(13, 17, 0x1E, "board %s is yours.", fields[2].text);
    fill_row(0, help_row, ' ', bar_attr, 80);
    print_at(1, help_row, "Any key: next screen    Esc or Alt-X: leave", bar_attr);
    return wait_next_key();
}
