// The renderer: the difference between the virtual screen and what the terminal shows, as one
// string of cursor moves, SGR changes and glyphs in the locale's characters. Here the present as
// a whole (the changed rows in order, then the cursor's style, colour and place) and the start
// and the reset; the rows' differences are in row_diff, the colours in sgr_colours, the cost
// model of cursor moves in cursor_moves.
#include "pc/terminal/screen/renderer.h"

#include <cstring>

#include "pc/pc_rules.h"
#include "pc/terminal/screen/cursor_moves.h"
#include "pc/terminal/screen/row_diff.h"
#include "pc/terminal/screen/sgr_colours.h"

namespace renderer {

using terminal_capabilities::capabilities;

namespace {

constexpr int screen_columns = pc_rules::columns;
constexpr int screen_rows = pc_rules::rows;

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
        find_runs(scr, term, y, from, to, &found);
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
        // To the start of the lowest row drawn the shortest way, then a line feed down from it,
        // as above.
        append_move_to_row_start(out, term.x, term.y, term.lowest_drawn_row);
        out += '\n';
    }
    return out;
}

}  // namespace renderer
