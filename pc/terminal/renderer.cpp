// The renderer: the difference between the virtual screen and what the terminal shows, as one
// string of cursor moves, SGR changes and UTF-8 glyphs.
#include "pc/terminal/renderer.h"

#include <cstring>

namespace renderer {

namespace {

constexpr int screen_columns = 80;
constexpr int screen_rows = 25;

// The VGA palette in the adapter's colour order (blue is 1, red is 4).
constexpr std::uint8_t vga_palette[16][3] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};

// ANSI numbers red as 1 and blue as 4, the adapter the other way round.
int ansi_index(int colour) { return (colour & 2) | ((colour & 1) << 2) | ((colour & 4) >> 2); }

void append_number(std::string& out, int n) {
    char digits[12];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n > 0);
    while (count > 0) out += digits[--count];
}

void append_param(std::string& params, int n) {
    if (!params.empty()) params += ';';
    append_number(params, n);
}

void append_rgb(std::string& params, int selector, int colour) {
    append_param(params, selector);
    append_param(params, 2);
    for (int i = 0; i < 3; ++i) append_param(params, vga_palette[colour][i]);
}

// The monochrome adapter's reading of an attribute: intensity is bold, foreground 1 on black is
// underlined, and here any background but black is reverse video, so that a coloured field still
// stands out from the screen around it.
bool mono_bold(std::uint8_t attr) { return attr & 0x08; }
bool mono_underline(std::uint8_t attr) { return (attr & 0x77) == 0x01; }
bool mono_reverse(std::uint8_t attr) { return (attr & 0x70) != 0; }

void append_monochrome(std::string& params, std::uint8_t attr, std::uint8_t old, bool full) {
    bool bold = mono_bold(attr), underline = mono_underline(attr), reverse = mono_reverse(attr);
    if (full ? bold : bold != mono_bold(old)) append_param(params, bold ? 1 : 22);
    if (full ? underline : underline != mono_underline(old))
        append_param(params, underline ? 4 : 24);
    if (full ? reverse : reverse != mono_reverse(old)) append_param(params, reverse ? 7 : 27);
}

void move_to(std::string& out, terminal* term, int x, int y) {
    if (term->position_known && term->x == x && term->y == y) return;
    out += "\x1b[";
    append_number(out, y + 1);
    out += ';';
    append_number(out, x + 1);
    out += 'H';
    term->position_known = true;
    term->x = x;
    term->y = y;
}

// Sends only the parts of the attribute that differ from the terminal's SGR state; from an
// unknown state it starts over from SGR 0, since the shell may have left anything set.
void select_attr(std::string& out, terminal* term, std::uint8_t attr, const capabilities& caps) {
    if (term->attr_known && term->attr == attr) return;
    bool full = !term->attr_known;
    std::uint8_t old = term->attr;
    int fg = attr & 0x0F, old_fg = old & 0x0F;
    int bg = (attr >> 4) & 7, old_bg = (old >> 4) & 7;
    bool blink = attr & 0x80, old_blink = old & 0x80;
    std::string params;
    if (full) params = "0";
    switch (caps.colours) {
    case colour_mode::linux_vt: {
        bool bold = fg & 8, old_bold = old_fg & 8;
        if (full ? bold : bold != old_bold) append_param(params, bold ? 1 : 22);
        if (full || (fg & 7) != (old_fg & 7)) append_param(params, 30 + ansi_index(fg & 7));
        if (full || bg != old_bg) append_param(params, 40 + ansi_index(bg));
        break;
    }
    case colour_mode::truecolor:
        if (full || fg != old_fg) append_rgb(params, 38, fg);
        if (full || bg != old_bg) append_rgb(params, 48, bg);
        break;
    case colour_mode::ansi16:
        if (full || fg != old_fg) append_param(params, (fg & 8 ? 90 : 30) + ansi_index(fg & 7));
        if (full || bg != old_bg) append_param(params, 40 + ansi_index(bg));
        break;
    case colour_mode::monochrome:
        append_monochrome(params, attr, old, full);
        break;
    }
    if (full ? blink : blink != old_blink) append_param(params, blink ? 5 : 25);
    out += "\x1b[";
    out += params;
    out += 'm';
    term->attr_known = true;
    term->attr = attr;
}

void select_style(std::string& out, terminal* term, cursor_style style, const capabilities& caps) {
    if (term->style_known && term->style == style) return;
    if (caps.linux_cursor) {
        // The console's cursor sizes: 0 its default, 2 underline, 8 full block.
        out += style == cursor_style::underline ? "\x1b[?2c"
               : style == cursor_style::block   ? "\x1b[?8c"
                                                : "\x1b[?0c";
    } else {
        // DECSCUSR: 0 the terminal's default, 4 steady underline, 2 steady block.
        out += style == cursor_style::underline ? "\x1b[4 q"
               : style == cursor_style::block   ? "\x1b[2 q"
                                                : "\x1b[0 q";
    }
    term->style = style;
    term->style_known = true;
    term->style_sent = true;
}

int clamp_size(int size, int limit) {
    if (size <= 0 || size > limit) return limit;
    return size;
}

// Terminal types that have no colour at all.
bool colourless_terminal(const char* term) {
    static const char* const names[] = {"dumb",  "vt52",  "vt100",     "vt102",
                                        "vt220", "vt320", "xterm-mono"};
    for (const char* name : names) {
        std::size_t n = std::strlen(name);
        // vt100-nav, vt220-w and the like are the same terminals.
        if (std::strncmp(term, name, n) == 0 && (term[n] == 0 || term[n] == '-')) return true;
    }
    return false;
}

}  // namespace

capabilities capabilities_from_environment(const char* term, const char* colorterm,
                                           const char* no_color, int columns, int rows) {
    capabilities caps;
    caps.colours = colour_mode::ansi16;
    caps.linux_cursor = false;
    if (term && std::strncmp(term, "linux", 5) == 0) {
        caps.colours = colour_mode::linux_vt;
        caps.linux_cursor = true;
    } else if (colorterm &&
               (std::strcmp(colorterm, "truecolor") == 0 || std::strcmp(colorterm, "24bit") == 0)) {
        caps.colours = colour_mode::truecolor;
    }
    if ((no_color && no_color[0]) || (term && colourless_terminal(term)))
        caps.colours = colour_mode::monochrome;
    // A terminal that does not tell its size is taken to hold the whole screen.
    caps.columns = columns > 0 ? columns : screen_columns;
    caps.rows = rows > 0 ? rows : screen_rows;
    return caps;
}

cursor_style style_of_shape(std::uint8_t start, std::uint8_t end, bool monochrome) {
    start &= 0x1F;
    end &= 0x1F;
    // Two scan lines or fewer at the foot of the cell read as an underline; anything else, even
    // a thin line higher up, is nearer to a block than to a terminal's underline.
    int bottom = monochrome ? 13 : 7;
    bool thin = end >= start && end - start < 2;
    return thin && end >= bottom ? cursor_style::underline : cursor_style::block;
}

void start(terminal* term, bool position_known, int x, int y) {
    std::memset(term->page, 0, sizeof term->page);
    std::memset(term->sent, 0, sizeof term->sent);
    term->attr_known = false;
    term->attr = 0;
    term->position_known = position_known;
    term->x = position_known ? x : 0;
    term->y = position_known ? y : 0;
    term->visibility_known = false;
    term->cursor_hidden = false;
    term->style_known = false;
    term->style = cursor_style::terminal_default;
    term->style_sent = false;
}

void forget(terminal* term) {
    std::memset(term->sent, 0, sizeof term->sent);
    term->attr_known = false;
    term->position_known = false;
}

std::string present(const screen& scr, terminal* term, const capabilities& caps) {
    std::string out;
    // The DEC Special Graphics set stands in G0 only within one present, so that whatever comes
    // after the program (a crash, a kill, the shell) finds the terminal's own characters.
    bool graphics = false;
    int columns = clamp_size(caps.columns, screen_columns);
    int rows = clamp_size(caps.rows, screen_rows);
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            int cell = y * screen_columns + x;
            if (!scr.written[cell]) continue;
            std::uint8_t ch = scr.page[cell * 2];
            std::uint8_t attr = scr.page[cell * 2 + 1];
            if (term->sent[cell] && term->page[cell * 2] == ch && term->page[cell * 2 + 1] == attr)
                continue;
            move_to(out, term, x, y);
            select_attr(out, term, attr, caps);
            glyphs::encoded glyph = glyphs::encode(ch, caps.charset);
            if (glyph.graphics != graphics) {
                out += glyph.graphics ? "\x1b(0" : "\x1b(B";
                graphics = glyph.graphics;
            }
            out.append(glyph.bytes, static_cast<std::size_t>(glyph.length));
            term->page[cell * 2] = ch;
            term->page[cell * 2 + 1] = attr;
            term->sent[cell] = true;
            // After the last column the terminal may be waiting to wrap (or not, by its own
            // rules), so where its cursor stands is not known until it is positioned again.
            if (x == columns - 1) {
                term->position_known = false;
            } else {
                term->x = x + 1;
            }
        }
    }

    if (graphics) out += "\x1b(B";

    bool on_screen =
        scr.cursor_x >= 0 && scr.cursor_x < columns && scr.cursor_y >= 0 && scr.cursor_y < rows;
    // The terminal's cursor is the PC's from the first present on: its shape, shown or hidden.
    bool hidden = !on_screen || (scr.shape_start & 0x20);
    if (hidden) {
        if (!term->visibility_known || !term->cursor_hidden) out += "\x1b[?25l";
        term->cursor_hidden = true;
    } else {
        select_style(out, term, style_of_shape(scr.shape_start, scr.shape_end, scr.monochrome),
                     caps);
        move_to(out, term, scr.cursor_x, scr.cursor_y);
        if (!term->visibility_known || term->cursor_hidden) out += "\x1b[?25h";
        term->cursor_hidden = false;
    }
    term->visibility_known = true;
    return out;
}

std::string reset_sequence(const terminal& term, const capabilities& caps) {
    std::string out = "\x1b[0m";
    if (term.style_sent) out += caps.linux_cursor ? "\x1b[?0c" : "\x1b[0 q";
    out += "\x1b[?25h";
    return out;
}

}  // namespace renderer
