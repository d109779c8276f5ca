// The toolkit's core: finding the text page, writing cells and strings straight into it, placing
// the cursor, and reading keys with room for one pushed-back key.
#include <cstdarg>

#include "console/console.h"
#include "console/key_codes.h"
#include "console/screen_words.h"
#include "pc/format/format_text.h"
#include "pc/pc.h"

u16 video_segment = 0;
u8 text_align = 1;
u16 key_slot = 0;
i16 key_slot_empty = 1;

i16 get_video_mode() { return pc_video_mode(); }

void select_video_segment() { video_segment = pc_rules::text_segment(get_video_mode()); }

void put_cell(i16 x, i16 y, i16 ch, i16 attr) {
    poke_cell(cell_offset(x, y), static_cast<u8>(ch), static_cast<u8>(attr));
}

void set_cursor(i16 x, i16 y) { pc_set_cursor_position(0, static_cast<u8>(y), static_cast<u8>(x)); }

u16 read_key() {
    if (key_slot_empty == 0) {
        key_slot_empty = 1;
        return key_slot;
    }
    return key_code(pc_read_keystroke());
}

u16 unread_key(u16 key) {
    key_slot = key;
    key_slot_empty = 0;
    return key;
}

i16 text_length(const char* text) {
    unsigned count = 0;
    while (text[count] != 0) ++count;
    return static_cast<i16>(count);
}

void set_text_align(i16 mode) { text_align = static_cast<u8>(mode); }

void print_at(i16 x, i16 y, const char* text, i16 attr) {
    i16 length = text_length(text);
    if (text_align == 2) x = static_cast<i16>(x - (length / 2 + 1));
    if (text_align == 3) x = static_cast<i16>(x - length);
    // Every character of the text, whatever its length, in runs of at most the 32768 cells
    // that the 16-bit offsets go round.
    u16 offset = cell_offset(x, y);
    const u8* p = reinterpret_cast<const u8*>(text);
    while (*p != 0) {
        u16 count = 0;
        while (p[count] != 0 && count < 0x8000) ++count;
        pc_poke_cells(video_segment, offset, p, count, static_cast<u8>(attr));
        p += count;
        offset = offset_plus(offset, static_cast<u16>(count * 2));
    }
}

void printf_at(i16 x, i16 y, i16 attr, const char* format, ...) {
    char buffer[128];
    va_list args;
    va_start(args, format);
    // The one formatter of every front, so that the same call gives the same cells everywhere.
    format_text(buffer, sizeof buffer, format, args);
    va_end(args);
    print_at(x, y, buffer, attr);
}
