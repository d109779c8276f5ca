// The cost model of cursor moves: every way of moving a terminal's cursor, its length in bytes,
// and the cheapest of them written out.
#include "pc/terminal/screen/cursor_moves.h"

#include "pc/pc_rules.h"
#include "pc/terminal/screen/escape_numbers.h"
#include "pc/terminal/screen/glyphs.h"

namespace renderer {

namespace {

constexpr int screen_columns = pc_rules::columns;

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

}  // namespace

void append_absolute_move(std::string& out, int x, int y) {
    out += "\x1b[";
    if (x != 0 || y != 0) append_number(out, y + 1);
    if (x != 0) {
        out += ';';
        append_number(out, x + 1);
    }
    out += 'H';
}

void append_move_to_row_start(std::string& out, int x, int y, int row) {
    const int down = row - y;
    const bool feeds = down > 0 && down < counted_move_cost(down);
    const int vertical = down < 0   ? counted_move_cost(-down)
                         : feeds    ? down
                         : down > 0 ? counted_move_cost(down)
                                    : 0;
    if ((x != 0 ? 1 : 0) + vertical >= absolute_move_cost(0, row)) {
        append_absolute_move(out, 0, row);
        return;
    }
    if (x != 0) out += '\r';
    if (feeds) {
        out.append(static_cast<std::size_t>(down), '\n');
    } else if (down != 0) {
        append_counted_move(out, down < 0 ? -down : down, down < 0 ? 'A' : 'B');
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

}  // namespace renderer
