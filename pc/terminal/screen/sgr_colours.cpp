// The colours: an attribute byte as the SGR changes that give it in each colour mode, and the
// cursor's colour as OSC 12.
#include "pc/terminal/screen/sgr_colours.h"

#include "pc/pc_rules.h"
#include "pc/terminal/screen/escape_numbers.h"

namespace renderer {

using terminal_capabilities::capabilities;
using terminal_capabilities::colour_mode;

namespace {

// ANSI numbers red as 1 and blue as 4, the adapter the other way round.
int ansi_index(int colour) { return (colour & 2) | ((colour & 1) << 2) | ((colour & 4) >> 2); }

// The parameters of one SGR sequence, written straight into the output.
struct sgr_params {
    std::string& out;
    bool any = false;
    void add(int n) {
        out += any ? ';' : '[';
        any = true;
        append_number(out, n);
    }
};

void append_rgb(sgr_params& params, int selector, int colour) {
    params.add(selector);
    params.add(2);
    const pc_rules::vga_colour& c = pc_rules::vga_palette[colour];
    params.add(c.red);
    params.add(c.green);
    params.add(c.blue);
}

// The monochrome adapter's reading of an attribute: intensity is bold, foreground 1 on black is
// underlined, and here any background but black is reverse video, so that a coloured field still
// stands out from the screen around it.
bool mono_bold(std::uint8_t attr) { return attr & 0x08; }
bool mono_underline(std::uint8_t attr) { return (attr & 0x77) == 0x01; }
bool mono_reverse(std::uint8_t attr) { return (attr & 0x70) != 0; }

void append_monochrome(sgr_params& params, std::uint8_t attr, std::uint8_t old, bool full) {
    bool bold = mono_bold(attr), underline = mono_underline(attr), reverse = mono_reverse(attr);
    if (full ? bold : bold != mono_bold(old)) params.add(bold ? 1 : 22);
    if (full ? underline : underline != mono_underline(old)) params.add(underline ? 4 : 24);
    if (full ? reverse : reverse != mono_reverse(old)) params.add(reverse ? 7 : 27);
}

// Light grey on black, blinking or not.
bool is_plain(std::uint8_t attr) { return (attr & 0x7F) == 0x07; }

}  // namespace

// From an unknown state it starts over from SGR 0, since the shell may have left anything set.
void select_attr(std::string& out, terminal* term, std::uint8_t attr, const capabilities& caps) {
    if (term->attr_known && term->attr == attr) return;
    bool full = !term->attr_known;
    std::uint8_t old = term->attr;
    int fg = attr & 0x0F, old_fg = old & 0x0F;
    int bg = (attr >> 4) & 7, old_bg = (old >> 4) & 7;
    bool blink = attr & 0x80, old_blink = old & 0x80;
    // The PC's normal text, light grey on black (the attribute of every cell at power-on), is the
    // terminal's own normal text: what a program leaves or blanks in it at the end looks like the
    // shell's text around it, in a light terminal too. After SGR 0 it needs no colour at all.
    bool plain = is_plain(attr), old_plain = is_plain(old);
    bool fg_changed = full ? !plain : fg != old_fg || plain != old_plain;
    bool bg_changed = full ? !plain : bg != old_bg || plain != old_plain;
    std::size_t before = out.size();
    out += '\x1b';
    sgr_params params{out};
    // From an unknown state the sequence starts with the reset, which an empty first parameter
    // is: CSI ; 9 7 ; 4 4 m.
    if (full) {
        out += '[';
        params.any = true;
    }
    switch (caps.colours) {
    case colour_mode::linux_vt: {
        bool bold = fg & 8, old_bold = old_fg & 8;
        if (full ? bold : bold != old_bold) params.add(bold ? 1 : 22);
        // Bright is bold here, so the colour changes with the low three bits only.
        if (full ? !plain : (fg & 7) != (old_fg & 7) || plain != old_plain)
            params.add(plain ? 39 : 30 + ansi_index(fg & 7));
        if (bg_changed) params.add(plain ? 49 : 40 + ansi_index(bg));
        break;
    }
    case colour_mode::truecolor:
        if (fg_changed) plain ? params.add(39) : append_rgb(params, 38, fg);
        if (bg_changed) plain ? params.add(49) : append_rgb(params, 48, bg);
        break;
    case colour_mode::ansi16:
        if (fg_changed) params.add(plain ? 39 : (fg & 8 ? 90 : 30) + ansi_index(fg & 7));
        if (bg_changed) params.add(plain ? 49 : 40 + ansi_index(bg));
        break;
    case colour_mode::monochrome:
        append_monochrome(params, attr, old, full);
        break;
    }
    if (full ? blink : blink != old_blink) params.add(blink ? 5 : 25);
    // Two attributes may look the same (on a monochrome terminal, say): then nothing is sent,
    // since an empty SGR would be SGR 0 and take away what the terminal shows. From an unknown
    // state the reset alone may be all there is to send: CSI m.
    if (full && out.size() == before + 2) {
        out += 'm';
    } else if (params.any) {
        out += 'm';
    } else {
        out.resize(before);
    }
    term->attr_known = true;
    term->attr = attr;
}

// As the PC draws its cursor: in the foreground colour of the cell under it; over the PC's normal
// text, which is the terminal's own, in the terminal's own cursor colour. OSC 12 with the VGA
// colour, OSC 112 for the terminal's own; BEL ends them, which every terminal that takes them
// reads.
void select_cursor_colour(std::string& out, terminal* term, std::uint8_t attr) {
    int colour = is_plain(attr) ? own_cursor_colour : attr & 0x0F;
    if (term->cursor_colour == colour) return;
    if (colour == own_cursor_colour) {
        out += "\x1b]112\x07";
    } else {
        static const char hex[] = "0123456789abcdef";
        out += "\x1b]12;#";
        const pc_rules::vga_colour& c = pc_rules::vga_palette[colour];
        for (std::uint8_t part : {c.red, c.green, c.blue}) {
            out += hex[part >> 4];
            out += hex[part & 15];
        }
        out += '\x07';
    }
    term->cursor_colour = colour;
    term->cursor_colour_sent = true;
}

}  // namespace renderer
