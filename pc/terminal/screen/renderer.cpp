// The renderer: the difference between the virtual screen and what the terminal shows, as one
// string of cursor moves, SGR changes and glyphs in the locale's characters.
#include "pc/terminal/screen/renderer.h"

#include <cstring>

#include "pc/pc_rules.h"
#include "pc/terminal/screen/glyphs.h"

namespace renderer {

using terminal_capabilities::capabilities;
using terminal_capabilities::colour_mode;

namespace {

constexpr int screen_columns = pc_rules::columns;
constexpr int screen_rows = pc_rules::rows;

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

int digit_count(int n) {
    int count = 1;
    while (n >= 10) {
        n /= 10;
        ++count;
    }
    return count;
}

// CSI n A/B/C/D, the count left out when it is 1.
int counted_move_cost(int n) { return n == 1 ? 3 : 3 + digit_count(n); }

void append_counted_move(std::string& out, int n, char final) {
    out += "\x1b[";
    if (n != 1) append_number(out, n);
    out += final;
}

// CUP, with the parameters that are 1 left out: ESC [ H, ESC [ row H, ESC [ row ; column H.
int absolute_move_cost(int x, int y) {
    if (x == 0) return y == 0 ? 3 : 3 + digit_count(y + 1);
    return 4 + digit_count(y + 1) + digit_count(x + 1);
}

void append_absolute_move(std::string& out, int x, int y) {
    out += "\x1b[";
    if (x != 0 || y != 0) append_number(out, y + 1);
    if (x != 0) {
        out += ';';
        append_number(out, x + 1);
    }
    out += 'H';
}

// VPA and CHA: to a row or a column of the screen wherever the cursor is, the number left out
// for the first.
int line_or_column_cost(int to) { return counted_move_cost(to + 1); }

// Down by line feeds (output processing is off, so LF keeps the column, and each one is given
// on a row above the row it goes to, so never on the terminal's last row, where it would scroll)
// or CUD; up one row by RI (never from the top row, where it would scroll), further by CUU;
// either way to the row itself by VPA where its number is shorter than the distance.
enum class vertically { none, line_feeds, counted, reverse_index, to_line };

vertically vertical_way(int from, int to) {
    int dy = to - from;
    if (dy == 0) return vertically::none;
    int by_line = line_or_column_cost(to);
    if (dy > 0) {
        int counted = counted_move_cost(dy);
        if (dy < counted && dy <= by_line) return vertically::line_feeds;
        return counted <= by_line ? vertically::counted : vertically::to_line;
    }
    if (dy == -1 && by_line > 2) return vertically::reverse_index;
    return counted_move_cost(-dy) <= by_line ? vertically::counted : vertically::to_line;
}

int vertical_move_cost(int from, int to) {
    switch (vertical_way(from, to)) {
    case vertically::none:
        return 0;
    case vertically::line_feeds:
        return to - from;
    case vertically::counted:
        return counted_move_cost(to > from ? to - from : from - to);
    case vertically::reverse_index:
        return 2;
    case vertically::to_line:
        break;
    }
    return line_or_column_cost(to);
}

void append_vertical_move(std::string& out, int from, int to) {
    switch (vertical_way(from, to)) {
    case vertically::none:
        break;
    case vertically::line_feeds:
        out.append(static_cast<std::size_t>(to - from), '\n');
        break;
    case vertically::counted:
        if (to > from) {
            append_counted_move(out, to - from, 'B');
        } else {
            append_counted_move(out, from - to, 'A');
        }
        break;
    case vertically::reverse_index:
        out += "\x1bM";
        break;
    case vertically::to_line:
        append_counted_move(out, to + 1, 'd');
        break;
    }
}

// Left by backspaces, CUB, or CR and then right from the first column; right by CUF; either
// way to the column itself by CHA where its number is shorter than the distance.
enum class sideways { none, backspaces, counted, carriage_return, to_column };

sideways sideways_way(int from, int to) {
    if (to == from) return sideways::none;
    int by_column = line_or_column_cost(to);
    if (to > from)
        return counted_move_cost(to - from) <= by_column ? sideways::counted : sideways::to_column;
    int back = from - to;
    int by_return = 1 + (to == 0 ? 0 : counted_move_cost(to));
    if (back <= counted_move_cost(back) && back <= by_return && back <= by_column)
        return sideways::backspaces;
    if (counted_move_cost(back) <= by_return && counted_move_cost(back) <= by_column)
        return sideways::counted;
    return by_return <= by_column ? sideways::carriage_return : sideways::to_column;
}

int horizontal_move_cost(int from, int to) {
    switch (sideways_way(from, to)) {
    case sideways::none:
        return 0;
    case sideways::backspaces:
        return from - to;
    case sideways::counted:
        return counted_move_cost(to > from ? to - from : from - to);
    case sideways::carriage_return:
        return 1 + (to == 0 ? 0 : counted_move_cost(to));
    case sideways::to_column:
        break;
    }
    return line_or_column_cost(to);
}

void append_horizontal_move(std::string& out, int from, int to) {
    switch (sideways_way(from, to)) {
    case sideways::none:
        break;
    case sideways::backspaces:
        out.append(static_cast<std::size_t>(from - to), '\b');
        break;
    case sideways::counted:
        append_counted_move(out, to > from ? to - from : from - to, to > from ? 'C' : 'D');
        break;
    case sideways::carriage_return:
        out += '\r';
        if (to != 0) append_counted_move(out, to, 'C');
        break;
    case sideways::to_column:
        append_counted_move(out, to + 1, 'G');
        break;
    }
}

// The cheapest move: relative to where the terminal's cursor is when that is known and shorter,
// else absolute.
int move_cost(const terminal* term, int x, int y) {
    int absolute = absolute_move_cost(x, y);
    if (!term->position_known) return absolute;
    int relative = vertical_move_cost(term->y, y) + horizontal_move_cost(term->x, x);
    return relative < absolute ? relative : absolute;
}

void move_to(std::string& out, terminal* term, int x, int y) {
    if (term->position_known && term->x == x && term->y == y) return;
    int absolute = absolute_move_cost(x, y);
    if (term->position_known &&
        vertical_move_cost(term->y, y) + horizontal_move_cost(term->x, x) < absolute) {
        append_vertical_move(out, term->y, y);
        append_horizontal_move(out, term->x, x);
    } else {
        append_absolute_move(out, x, y);
    }
    term->position_known = true;
    term->x = x;
    term->y = y;
}

// Light grey on black, blinking or not.
bool is_plain(std::uint8_t attr) { return (attr & 0x7F) == 0x07; }

// Sends only the parts of the attribute that differ from the terminal's SGR state; from an
// unknown state it starts over from SGR 0, since the shell may have left anything set.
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

int lowest_drawn_row(const terminal* term, int rows) {
    for (int y = rows - 1; y >= 0; --y) {
        for (int cell = y * screen_columns; cell < (y + 1) * screen_columns; ++cell) {
            if (term->sent[cell] && shows_drawing(term->page[cell * 2], term->page[cell * 2 + 1]))
                return y;
        }
    }
    return -1;
}

int clamp_size(int size, int limit) {
    if (size <= 0 || size > limit) return limit;
    return size;
}

}  // namespace

bool shows_drawing(std::uint8_t ch, std::uint8_t attr) {
    return !((ch == ' ' || ch == 0) && attr == 0x07);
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
    term->cursor_colour = own_cursor_colour;
    term->cursor_colour_sent = false;
    term->lowest_drawn_row = -1;
    term->rescan = true;
}

void forget(terminal* term) {
    std::memset(term->sent, 0, sizeof term->sent);
    term->attr_known = false;
    term->position_known = false;
    term->cursor_colour = -1;
    term->lowest_drawn_row = -1;
    term->rescan = true;
}

namespace {

// One present's way of writing: the terminal it updates and the character set G0 holds.
struct writer {
    std::string& out;
    terminal* term;
    const capabilities& caps;
    // The DEC Special Graphics set stands in G0 only within one present, so that whatever comes
    // after the program (a crash, a kill, the shell) finds the terminal's own characters.
    bool graphics;
};

// What rewriting the cells from column from up to x on row y costs, when the terminal holds each
// of them in the current SGR state and character set; -1 when it cannot be done that way.
int overwrite_cost(const writer& w, int from, int x, int y) {
    const terminal* term = w.term;
    if (!term->attr_known || from >= x) return -1;
    int cost = 0;
    for (int at = from; at < x; ++at) {
        int cell = y * screen_columns + at;
        if (!term->sent[cell] || term->page[cell * 2 + 1] != term->attr) return -1;
        glyphs::encoded glyph = glyphs::encode(term->page[cell * 2], w.caps.charset);
        if (glyph.graphics != w.graphics) return -1;
        cost += glyph.length;
    }
    return cost;
}

void overwrite(writer& w, int from, int x, int y) {
    for (int at = from; at < x; ++at) {
        glyphs::encoded glyph =
            glyphs::encode(w.term->page[(y * screen_columns + at) * 2], w.caps.charset);
        w.out.append(glyph.bytes, static_cast<std::size_t>(glyph.length));
    }
}

// The cursor to (x, y): to the row by a move, and then over a few cells of it, from where the
// cursor is or from the first column after a CR, writing them again may be shorter than any
// move there (the way a curses library does it, also after a move up or down).
void go_to(writer& w, int x, int y) {
    terminal* term = w.term;
    if (term->position_known && term->x == x && term->y == y) return;
    if (term->position_known) {
        int best = move_cost(term, x, y);
        int vertical = vertical_move_cost(term->y, y);
        // Each cell written again is a byte at least: the cells are looked at only where that
        // could still beat the move.
        int from_here = vertical + x - term->x < best ? overwrite_cost(w, term->x, x, y) : -1;
        int from_start = vertical + 1 + x < best ? overwrite_cost(w, 0, x, y) : -1;
        bool here = from_here >= 0 && vertical + from_here < best;
        if (here) best = vertical + from_here;
        bool start = from_start >= 0 && vertical + 1 + from_start < best;
        if (here || start) {
            append_vertical_move(w.out, term->y, y);
            if (start) w.out += '\r';
            overwrite(w, start ? 0 : term->x, x, y);
            term->x = x;
            term->y = y;
            return;
        }
    }
    move_to(w.out, term, x, y);
}

void put_glyph(writer& w, std::uint8_t ch) {
    glyphs::encoded glyph = glyphs::encode(ch, w.caps.charset);
    if (glyph.graphics != w.graphics) {
        w.out += glyph.graphics ? "\x1b(0" : "\x1b(B";
        w.graphics = glyph.graphics;
    }
    w.out.append(glyph.bytes, static_cast<std::size_t>(glyph.length));
}

}  // namespace

namespace {

bool needs_sending(const screen& scr, const terminal* term, int cell) {
    if (!scr.written[cell]) return false;
    return !(term->sent[cell] && term->page[cell * 2] == scr.page[cell * 2] &&
             term->page[cell * 2 + 1] == scr.page[cell * 2 + 1]);
}

// The cells of row y from first to last that differ from what the terminal shows, left to right.
void send_cells(writer& w, const screen& scr, int y, int first, int last, int columns) {
    terminal* term = w.term;
    for (int x = first; x <= last; ++x) {
        int cell = y * screen_columns + x;
        if (!needs_sending(scr, term, cell)) continue;
        std::uint8_t ch = scr.page[cell * 2];
        std::uint8_t attr = scr.page[cell * 2 + 1];
        go_to(w, x, y);
        select_attr(w.out, term, attr, w.caps);
        put_glyph(w, ch);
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

// A row's runs of cells to send, and where the cursor goes after them.
struct row_runs {
    int count = 0;
    std::uint8_t first[screen_columns / 2 + 1], last[screen_columns / 2 + 1];
};

// What a row's writing may change, so that a way of writing it can be tried and taken back.
struct row_state {
    std::uint8_t page[screen_columns * 2];
    bool sent[screen_columns];
    bool attr_known, position_known, graphics;
    std::uint8_t attr;
    int x, y;
    std::size_t length;
};

void save_row(const writer& w, int y, row_state* saved) {
    const terminal* term = w.term;
    std::memcpy(saved->page, term->page + y * screen_columns * 2, sizeof saved->page);
    std::memcpy(saved->sent, term->sent + y * screen_columns, sizeof saved->sent);
    saved->attr_known = term->attr_known;
    saved->position_known = term->position_known;
    saved->graphics = w.graphics;
    saved->attr = term->attr;
    saved->x = term->x;
    saved->y = term->y;
    saved->length = w.out.size();
}

void restore_row(writer& w, int y, const row_state& saved) {
    terminal* term = w.term;
    std::memcpy(term->page + y * screen_columns * 2, saved.page, sizeof saved.page);
    std::memcpy(term->sent + y * screen_columns, saved.sent, sizeof saved.sent);
    term->attr_known = saved.attr_known;
    term->position_known = saved.position_known;
    w.graphics = saved.graphics;
    term->attr = saved.attr;
    term->x = saved.x;
    term->y = saved.y;
    w.out.resize(saved.length);
}

void send_runs(writer& w, const screen& scr, int y, const row_runs& runs, bool backwards,
               int columns) {
    for (int i = 0; i < runs.count; ++i) {
        int r = backwards ? runs.count - 1 - i : i;
        send_cells(w, scr, y, runs.first[r], runs.last[r], columns);
    }
}

// A row with more than one run of changes is sent left to right or right to left, whichever
// comes to fewer bytes with the move to where the cursor goes next (next_x < 0: nowhere): from
// a cursor to the right, or on the way back to a cursor to the left, the other way round can
// save the moves.
void send_row(writer& w, const screen& scr, int y, const row_runs& runs, int next_x, int next_y,
              int columns) {
    if (runs.count < 2) {
        if (runs.count == 1) send_cells(w, scr, y, runs.first[0], runs.last[0], columns);
        return;
    }
    row_state saved;
    save_row(w, y, &saved);
    std::size_t cost[2];
    for (int backwards = 0; backwards < 2; ++backwards) {
        send_runs(w, scr, y, runs, backwards != 0, columns);
        if (next_x >= 0) go_to(w, next_x, next_y);
        cost[backwards] = w.out.size() - saved.length;
        restore_row(w, y, saved);
    }
    send_runs(w, scr, y, runs, cost[1] < cost[0], columns);
}

}  // namespace

void present(const screen& scr, terminal* term, const capabilities& caps, std::string* out) {
    writer w{*out, term, caps, false};
    int columns = clamp_size(caps.columns, screen_columns);
    int rows = clamp_size(caps.rows, screen_rows);
    // Only where the screen says it changed, unless the terminal must be looked at whole.
    bool everywhere = term->rescan || scr.changed_from == nullptr || scr.changed_to == nullptr;
    auto span = [&](int y, int* from, int* to) {
        *from = everywhere ? 0 : scr.changed_from[y];
        *to = everywhere ? columns : scr.changed_to[y];
        if (*to > columns) *to = columns;
    };
    bool on_screen =
        scr.cursor_x >= 0 && scr.cursor_x < columns && scr.cursor_y >= 0 && scr.cursor_y < rows;
    // The terminal's cursor is the PC's from the first present on: its shape, shown or hidden.
    bool hidden = !on_screen || (scr.shape_start & 0x20);
    bool any_sent = false;
    row_runs runs;
    int runs_y = -1;
    for (int y = 0; y < rows; ++y) {
        int from, to;
        span(y, &from, &to);
        row_runs found;
        for (int x = from; x < to; ++x) {
            if (!needs_sending(scr, term, y * screen_columns + x)) continue;
            if (found.count > 0 && found.last[found.count - 1] == x - 1) {
                found.last[found.count - 1] = static_cast<std::uint8_t>(x);
            } else {
                found.first[found.count] = found.last[found.count] = static_cast<std::uint8_t>(x);
                ++found.count;
            }
        }
        if (found.count == 0) continue;
        any_sent = true;
        // The row before is sent once this one's first change is known: that is where the
        // cursor goes after it.
        if (runs_y >= 0) send_row(w, scr, runs_y, runs, found.first[0], y, columns);
        runs = found;
        runs_y = y;
    }
    if (runs_y >= 0)
        send_row(w, scr, runs_y, runs, hidden ? -1 : scr.cursor_x, scr.cursor_y, columns);
    term->rescan = false;
    if (any_sent) term->lowest_drawn_row = lowest_drawn_row(term, rows);

    if (w.graphics) *out += "\x1b(B";
    w.graphics = false;

    if (hidden) {
        if (!term->visibility_known || !term->cursor_hidden) *out += "\x1b[?25l";
        term->cursor_hidden = true;
    } else {
        select_style(*out, term, style_of_shape(scr.shape_start, scr.shape_end, scr.monochrome),
                     caps);
        if (caps.cursor_colour)
            select_cursor_colour(*out, term,
                                 scr.page[(scr.cursor_y * screen_columns + scr.cursor_x) * 2 + 1]);
        go_to(w, scr.cursor_x, scr.cursor_y);
        if (!term->visibility_known || term->cursor_hidden) *out += "\x1b[?25h";
        term->cursor_hidden = false;
    }
    term->visibility_known = true;
}

std::string present(const screen& scr, terminal* term, const capabilities& caps) {
    std::string out;
    present(scr, term, caps, &out);
    return out;
}

namespace {

void append_own_cursor_looks(std::string& out, const terminal& term, const capabilities& caps) {
    if (term.style_sent) out += caps.linux_cursor ? "\x1b[?0c" : "\x1b[0 q";
    if (term.cursor_colour_sent) out += "\x1b]112\x07";
}

}  // namespace

std::string reset_sequence(const terminal& term, const capabilities& caps) {
    std::string out = "\x1b[m";
    append_own_cursor_looks(out, term, caps);
    out += "\x1b[?25h";
    if (term.lowest_drawn_row >= 0) {
        // On the lowest row drawn, then a line feed down from it, which scrolls at the bottom.
        append_absolute_move(out, 0, term.lowest_drawn_row);
        out += '\n';
    }
    return out;
}

std::string exit_sequence(const terminal& term, const capabilities& caps) {
    if (!term.attr_known || !term.position_known || !term.visibility_known)
        return reset_sequence(term, caps);
    std::string out;
    if (term.attr != 0x07) out += "\x1b[m";
    append_own_cursor_looks(out, term, caps);
    if (term.cursor_hidden) out += "\x1b[?25h";
    if (term.lowest_drawn_row >= 0) {
        // To the start of the lowest row drawn, by CR and line feeds or a count where the cursor
        // is above it, else by CUP; then a line feed down from it, as above.
        int down = term.lowest_drawn_row - term.y;
        bool feeds = down > 0 && down < counted_move_cost(down);
        int vertical = down < 0   ? counted_move_cost(-down)
                       : feeds    ? down
                       : down > 0 ? counted_move_cost(down)
                                  : 0;
        if ((term.x != 0 ? 1 : 0) + vertical < absolute_move_cost(0, term.lowest_drawn_row)) {
            if (term.x != 0) out += '\r';
            if (feeds)
                out.append(static_cast<std::size_t>(down), '\n');
            else if (down != 0)
                append_counted_move(out, down < 0 ? -down : down, down < 0 ? 'A' : 'B');
        } else {
            append_absolute_move(out, 0, term.lowest_drawn_row);
        }
        out += '\n';
    }
    return out;
}

}  // namespace renderer
