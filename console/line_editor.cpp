// The one-line field editor: edit_field with its keys, input_field's replace-on-first-character
// convention in front of it, and the small string and attribute routines they use.
#include <cstring>

#include "console/console.h"
#include "console/key_codes.h"

namespace {

// Room for 80 characters and the terminator, plus the one character by which an insertion into a
// full text overshoots before it is cut back.
constexpr int working_size = 82;
constexpr i16 widest_field = 80;

// The field's width as the editor works with it; the caller may pass anything.
i16 field_width(i16 max_length) {
    if (max_length < 0) return 0;
    return max_length > widest_field ? widest_field : max_length;
}

// The length of a text, looking at no more than limit bytes of it.
i16 bounded_length(const char* text, i16 limit) {
    i16 n = 0;
    while (n < limit && text[n] != 0) ++n;
    return n;
}

bool is_character(u16 key) { return key >= 0x20 && key <= 0xFF; }

}  // namespace

i16 swap_attr(i16 attr) { return static_cast<i16>(((attr & 0x07) << 4) | ((attr & 0x70) >> 4)); }

void delete_char(char* text, i16 index) {
    if (index < 0 || index > text_length(text)) return;
    for (char* p = text + index; *p != 0; ++p) p[0] = p[1];
}

void insert_space(char* text, i16 index) {
    i16 n = text_length(text);
    if (index < 0 || index > n) return;
    text[n + 1] = 0;
    for (i16 i = n; i > index; --i) text[i] = text[i - 1];
    text[index] = ' ';
}

u16 edit_field(i16 x, i16 y, char* text, i16 max_length, i16 index, i16 attr) {
    char work[working_size];
    std::memset(work, 0, sizeof work);
    const i16 width = field_width(max_length);
    const i16 copied = bounded_length(text, width);
    // Nothing is copied from a field of no characters: its text may be no buffer at all.
    if (copied > 0) std::memcpy(work, text, static_cast<std::size_t>(copied));
    if (index < 0) index = 0;
    if (index > copied) index = copied;

    i16 insert = 1;
    set_edit_cursor(insert);
    for (;;) {
        print_at(x, y, work, attr);
        set_cursor(static_cast<i16>(x + index), y);
        u16 key = read_key();
        i16 length = text_length(work);
        switch (key) {
        case key_backspace:
            if (index > 0) {
                --index;
                delete_char(work, index);
                put_cell(static_cast<i16>(x + index), y, ' ', attr);
            }
            length = text_length(work);
            if (length > index) put_cell(static_cast<i16>(x + length), y, ' ', attr);
            break;
        case key_enter:
            // A negative maximum length leaves the caller no bytes at all to write.
            if (max_length >= 0) std::memcpy(text, work, static_cast<std::size_t>(length + 1));
            return key;
        case key_esc:
            return key;
        case key_home:
            index = 0;
            break;
        case key_left:
            if (index > 0) --index;
            break;
        case key_right:
            if (index < length) ++index;
            break;
        case key_end:
            index = length;
            break;
        case key_ins:
            insert = insert ? 0 : 1;
            set_edit_cursor(insert);
            break;
        case key_del:
            delete_char(work, index);
            length = text_length(work);
            if (length >= index) put_cell(static_cast<i16>(x + length), y, ' ', attr);
            break;
        default:
            if (!is_character(key)) break;
            // The order matters: a character stored at the maximum length is cut off again
            // at once, and one inserted into a full text pushes the last character out.
            if (insert) insert_space(work, index);
            work[index] = static_cast<char>(key);
            ++index;
            work[width] = 0;
            if (index > width) index = width;
            break;
        }
    }
}

u16 input_field(i16 x, i16 y, char* text, i16 max_length, i16 attr) {
    const i16 width = field_width(max_length);
    // The caller's text is drawn from a bounded copy, so an unterminated or overlong text is never
    // read past the field.
    char shown[widest_field + 1];
    const i16 length = bounded_length(text, width);
    if (length > 0) std::memcpy(shown, text, static_cast<std::size_t>(length));
    shown[length] = 0;

    fill_row(x, y, ' ', attr, width);
    print_at(x, y, shown, swap_attr(attr));
    set_edit_cursor(1);
    set_cursor(static_cast<i16>(x + length), y);

    u16 key = read_key();
    i16 index = length;
    if (is_character(key)) {
        fill_row(x, y, ' ', attr, width);
        if (max_length >= 0) text[0] = 0;
        index = 0;
    }
    unread_key(key);
    return edit_field(x, y, text, max_length, index, attr);
}
