// The in-memory terminal: libvterm's screen layer, with the answers it gives sent back through a
// callback and the cursor's visibility and the alternate screen followed as they change.
#include "tests/support/terminal_screen.h"

#include <vterm.h>

#include <cstdio>

namespace {

// The VGA palette in CGA order, as a PC shows its sixteen colours.
const std::uint8_t vga_palette[16][3] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};

TermColour from_vterm(const VTermColor& c, bool is_fg) {
    TermColour out;
    // The default test comes before the indexed one because libvterm keeps "default" as a flag
    // beside the colour's own type, so a default colour also holds a concrete value. Tested later,
    // it would come out as an index or RGB instead of the standard kind that out starts with.
    if (is_fg ? VTERM_COLOR_IS_DEFAULT_FG(&c) : VTERM_COLOR_IS_DEFAULT_BG(&c)) return out;
    if (VTERM_COLOR_IS_INDEXED(&c)) {
        out.kind = TermColour::indexed;
        out.index = c.indexed.idx;
    } else {
        out.kind = TermColour::rgb;
        out.red = c.rgb.red;
        out.green = c.rgb.green;
        out.blue = c.rgb.blue;
    }
    return out;
}

// The code point's size picks one to four bytes: a lead byte with the top bits, then six bits per
// following byte. U+2592 takes the three-byte branch: E0h | 2h, 80h | 16h and 80h | 12h give E2 96
// 92.
void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

int pc_colour(const TermColour& colour) {
    switch (colour.kind) {
    case TermColour::standard:
        return -1;
    case TermColour::indexed:
        // Palette entries above 15 have no PC counterpart. Of the rest, bits 1 and 3 stay where
        // they are while bits 0 and 2 change places: index 1 becomes 4, and index 11 (1011b)
        // becomes 14 (1110b).
        if (colour.index > 15) return -1;
        // ANSI order has red in bit 0 and blue in bit 2; the PC the other way round.
        return (colour.index & 0x0A) | ((colour.index & 1) << 2) | ((colour.index & 4) >> 2);
    case TermColour::rgb:
        // The match is exact, so a shade one step off in one channel gives -1. The table is in CGA
        // order, which makes the position found the PC colour itself.
        for (int i = 0; i < 16; ++i) {
            if (vga_palette[i][0] == colour.red && vga_palette[i][1] == colour.green &&
                vga_palette[i][2] == colour.blue)
                return i;
        }
        return -1;
    }
    return -1;
}

int shown_attribute(const TermCell& cell) {
    int fg = pc_colour(cell.fg);
    int bg = pc_colour(cell.bg);
    // This check has to precede the bold step, which would turn a foreground of -1 into 7. A
    // background above 7 is refused because its fourth bit would land on bit 7, the blink bit.
    if (fg < 0 || bg < 0 || bg > 7) return -1;
    if (cell.bold && fg < 8) fg += 8;
    // Bright yellow 14 on blue 1 with blink gives 0Eh | 10h | 80h = 9Eh.
    return fg | (bg << 4) | (cell.blink ? 0x80 : 0);
}

struct TerminalScreenCallbacks {
    static void reply(const char* bytes, size_t count, void* user) {
        auto* self = static_cast<TerminalScreen*>(user);
        // Without a function set through on_reply the terminal's answers are dropped; calling an
        // empty std::function would throw.
        if (self->reply_) self->reply_(bytes, count);
    }
    static int settermprop(VTermProp prop, VTermValue* value, void* user) {
        auto* self = static_cast<TerminalScreen*>(user);
        if (prop == VTERM_PROP_CURSORVISIBLE) self->cursor_visible_ = value->boolean != 0;
        if (prop == VTERM_PROP_ALTSCREEN) self->alternate_screen_ = value->boolean != 0;
        return 1;
    }
};

namespace {
// The entries are positional, and the fourth is the one for property changes. libvterm skips the
// null ones.
const VTermScreenCallbacks screen_callbacks = {
    nullptr, nullptr, nullptr, TerminalScreenCallbacks::settermprop,
    nullptr, nullptr, nullptr, nullptr,
};
}  // namespace

TerminalScreen::TerminalScreen(int rows, int cols)
    : rows_(rows), cols_(cols), vt_(vterm_new(rows, cols)) {
    vterm_set_utf8(vt_, 1);
    // The object's own address goes to libvterm here and again with the screen callbacks, so the
    // object must stay where it was built. The deleted copy operations see to that.
    vterm_output_set_callback(vt_, TerminalScreenCallbacks::reply, this);
    screen_ = vterm_obtain_screen(vt_);
    state_ = vterm_obtain_state(vt_);
    // Registered before the reset below, so that the properties the reset sets already reach
    // cursor_visible_ and alternate_screen_.
    vterm_screen_set_callbacks(screen_, &screen_callbacks, this);
    // With an alternate screen of its own, a program that switched to it would hide what the
    // terminal showed before, and the tests would see that.
    vterm_screen_enable_altscreen(screen_, 1);
    vterm_screen_reset(screen_, 1);
}

// The screen and the state belong to the VTerm and go with it; freeing them separately would free
// them twice.
TerminalScreen::~TerminalScreen() { vterm_free(vt_); }

void TerminalScreen::feed(const char* bytes, std::size_t count) {
    // Answers are sent from inside this call, so the reply function runs before feed returns.
    vterm_input_write(vt_, bytes, count);
    vterm_screen_flush_damage(screen_);
}

TermCell TerminalScreen::cell(int x, int y) const {
    TermCell out;
    if (x < 0 || y < 0 || x >= cols_ || y >= rows_) return out;
    VTermScreenCell c;
    VTermPos pos;
    pos.row = y;
    pos.col = x;
    vterm_screen_get_cell(screen_, pos, &c);
    // libvterm marks a cell without a character by a zero, which reads as a space here. Combining
    // marks that follow the first code point are left out.
    out.ch = c.chars[0] == 0 ? U' ' : static_cast<char32_t>(c.chars[0]);
    out.fg = from_vterm(c.fg, true);
    out.bg = from_vterm(c.bg, false);
    out.bold = c.attrs.bold != 0;
    out.blink = c.attrs.blink != 0;
    out.underline = c.attrs.underline != 0;
    out.reverse = c.attrs.reverse != 0;
    return out;
}

std::string TerminalScreen::text(int x, int y, int count) const {
    std::string out;
    for (int i = 0; i < count; ++i) {
        // Cells off the screen are skipped and not padded, so the result can be shorter than
        // asked: text(-2, 0, 5) gives columns 0 to 2.
        if (x + i < 0 || x + i >= cols_ || y < 0 || y >= rows_) continue;
        append_utf8(out, cell(x + i, y).ch);
    }
    return out;
}

int TerminalScreen::cursor_x() const {
    VTermPos pos;
    vterm_state_get_cursorpos(state_, &pos);
    return pos.col;
}

int TerminalScreen::cursor_y() const {
    VTermPos pos;
    vterm_state_get_cursorpos(state_, &pos);
    return pos.row;
}

std::string TerminalScreen::dump() const {
    std::string out;
    for (int y = 0; y < rows_; ++y) {
        char label[16];
        snprintf(label, sizeof label, "%2d|", y);
        out += label;
        out += text(0, y, cols_);
        out += "|\n";
    }
    char cursor[64];
    snprintf(cursor, sizeof cursor, "cursor (%d, %d)%s\n", cursor_x(), cursor_y(),
             cursor_visible_ ? "" : " hidden");
    out += cursor;
    return out;
}
