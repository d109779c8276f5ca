// Screen 5: the key viewer. Every key is listed with its whole keystroke word from the extended
// keyboard service (scan code and character code), and the key's name: this is also how a user
// sees what their terminal sends for a key. The list scrolls up as keys come. The toolkit's key readers give a key code (the character, or else the scan code), so the
// word itself is read from the PC below it.
#include "console/key_codes.h"
#include "examples/zokdemo/key_names.h"
#include "examples/zokdemo/tour.h"
#include "pc/pc.h"

static const i16 list_attr = 0x1F;
static const i16 list_left = 4, list_top = 4, list_right = 75, list_bottom = 20;

static void show_key(u16 word) {
    scroll_up(list_left + 1, list_top + 3, list_right - 1, list_bottom - 1, 1, list_attr);
    i16 y = list_bottom - 1;
    u8 scan = static_cast<u8>(word >> 8), ch = static_cast<u8>(word & 0xFF);
    printf_at(list_left + 2, y, list_attr, "%04Xh  scan %02Xh  character %02Xh", word, scan, ch);
    if (ch != 0 && ch != 0xE0) put_cell(list_left + 33, y, ch, 0x1E);  // in code page 437
    char name[33];
    name_keystroke(word, name);
    print_at(list_left + 36, y, name, list_attr);
}

bool keys_screen() {
    begin_screen(5, "Key viewer", "Every key is shown    Esc or Alt-X: leave");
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
