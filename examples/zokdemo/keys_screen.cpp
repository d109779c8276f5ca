// Screen 6: the key viewer. Every key is listed with its whole keystroke word from the extended
// keyboard service (scan code and character code), and the key's name where the tour knows it:
// this is also how a user sees what their terminal sends for a key. The list scrolls up as keys
// come. The toolkit's key readers give a key code (the character, or else the scan code), so the
// word itself is read from the PC below it.
#include "console/key_codes.h"
#include "examples/zokdemo/tour.h"
#include "pc/pc.h"

static const i16 list_attr = 0x1F;
static const i16 list_left = 4, list_top = 4, list_right = 75, list_bottom = 20;

struct scan_name {
    u8 scan;
    const char* name;
};

// Keys that carry no character, by scan code (the extended service's words).
static const scan_name scan_names[] = {
    {0x3B, "F1"},       {0x3C, "F2"},        {0x3D, "F3"},         {0x3E, "F4"},
    {0x3F, "F5"},       {0x40, "F6"},        {0x41, "F7"},         {0x42, "F8"},
    {0x43, "F9"},       {0x44, "F10"},       {0x85, "F11"},        {0x86, "F12"},
    {0x47, "Home"},     {0x48, "Up"},        {0x49, "Page Up"},    {0x4B, "Left"},
    {0x4D, "Right"},    {0x4F, "End"},       {0x50, "Down"},       {0x51, "Page Down"},
    {0x52, "Ins"},      {0x53, "Del"},       {0x54, "Shift-F1"},   {0x5E, "Ctrl-F1"},
    {0x68, "Alt-F1"},   {0x73, "Ctrl-Left"}, {0x74, "Ctrl-Right"}, {0x77, "Ctrl-Home"},
    {0x75, "Ctrl-End"}, {0x0F, "Shift-Tab"}, {0x2D, "Alt-X"},      {0x1E, "Alt-A"},
    {0x10, "Alt-Q"},    {0x78, "Alt-1"},
};
static const i16 scan_name_count = sizeof scan_names / sizeof scan_names[0];

static const char* name_of_scan(u8 scan) {
    for (i16 i = 0; i < scan_name_count; ++i)
        if (scan_names[i].scan == scan) return scan_names[i].name;
    return "";
}

static const char* name_of_character(u8 ch) {
    // A grey key of the cursor block carries E0h where the keypad twin carries 00h.
    switch (ch) {
    case 0x08:
        return "Backspace";
    case 0x09:
        return "Tab";
    case 0x0D:
        return "Enter";
    case 0x20:
        return "Space";
    default:
        return ch < 0x20 ? "Ctrl and a letter" : "";
    }
}

static void show_key(u16 word) {
    scroll_up(list_left + 1, list_top + 3, list_right - 1, list_bottom - 1, 1, list_attr);
    i16 y = list_bottom - 1;
    u8 scan = static_cast<u8>(word >> 8), ch = static_cast<u8>(word & 0xFF);
    printf_at(list_left + 2, y, list_attr, "%04Xh  scan %02Xh  character %02Xh", word, scan, ch);
    bool named_by_character = ch != 0 && ch != 0xE0;
    if (named_by_character) put_cell(list_left + 33, y, ch, 0x1E);  // in code page 437
    print_at(list_left + 36, y, named_by_character ? name_of_character(ch) : name_of_scan(scan),
             list_attr);
}

bool keys_screen() {
    begin_screen(6, "Key viewer", "Every key is shown    Esc or Alt-X: leave");
    open_shadow_window(3, list_left, list_top, list_right, list_bottom, list_attr);
    print_at(list_left + 2, list_top, " keystroke words: scan code high, character code low ",
             list_attr);
    print_at(list_left + 2, list_top + 1, "Press keys: each is listed below, the newest last.",
             list_attr);
    fill_row(list_left + 1, list_top + 2, 0xC4, list_attr, list_right - list_left - 1);
    for (;;) {
        u16 word = pc_read_keystroke_ext();
        u16 key = (word & 0xFF) != 0 ? (word & 0xFF) : (word & 0xFF00);
        if (is_leave_key(key)) return false;
        show_key(word);
    }
}
