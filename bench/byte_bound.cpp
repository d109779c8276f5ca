#include "bench/byte_bound.h"

#include <algorithm>
#include <climits>
#include <string>

namespace {

using pen = ByteBound::pen;
using cell = ByteBound::cell;

bool same_colour(const TermColour& a, const TermColour& b) {
    if (a.kind != b.kind) return false;
    if (a.kind == TermColour::indexed) return a.index == b.index;
    if (a.kind == TermColour::rgb) return a.red == b.red && a.green == b.green && a.blue == b.blue;
    return true;
}

bool same_pen(const pen& a, const pen& b) {
    return same_colour(a.fg, b.fg) && same_colour(a.bg, b.bg) && a.bold == b.bold &&
           a.blink == b.blink && a.underline == b.underline && a.reverse == b.reverse;
}

bool same_cell(const cell& a, const cell& b) { return a.ch == b.ch && same_pen(a.look, b.look); }

int digits(int n) {
    int d = 1;
    while (n >= 10) n /= 10, ++d;
    return d;
}

// The parameter that sets a colour: 3x/4x, 9x/10x, 38;5;n, 38;2;r;g;b or the default's 39/49.
std::string colour_parameter(const TermColour& c, bool foreground) {
    switch (c.kind) {
    case TermColour::standard:
        return foreground ? "39" : "49";
    case TermColour::indexed:
        if (c.index < 8) return (foreground ? "3" : "4") + std::to_string(c.index);
        if (c.index < 16) return (foreground ? "9" : "10") + std::to_string(c.index - 8);
        return (foreground ? "38;5;" : "48;5;") + std::to_string(c.index);
    case TermColour::rgb:
        return (foreground ? "38;2;" : "48;2;") + std::to_string(c.red) + ";" +
               std::to_string(c.green) + ";" + std::to_string(c.blue);
    }
    return "";
}

// The parameters that take from to to (everything of to when from is the reset pen).
std::string parameters(const pen& from, const pen& to) {
    std::string out;
    auto add = [&out](const std::string& p) { out += (out.empty() ? "" : ";") + p; };
    if (!same_colour(from.fg, to.fg)) add(colour_parameter(to.fg, true));
    if (!same_colour(from.bg, to.bg)) add(colour_parameter(to.bg, false));
    if (from.bold != to.bold) add(to.bold ? "1" : "22");
    if (from.blink != to.blink) add(to.blink ? "5" : "25");
    if (from.underline != to.underline) add(to.underline ? "4" : "24");
    if (from.reverse != to.reverse) add(to.reverse ? "7" : "27");
    return out;
}

int utf8_bytes(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

// A run of changed cells on one row, written left to right.
struct run {
    int y, first, last;
    int cost;  // its characters and the SGR between its cells
    pen entry, exit;
};

class transition {
  public:
    transition(const std::vector<cell>& after, int cols) : after_(after), cols_(cols) {}

    // The cells from x0 up to x1 on row y, written again with the pen they already have, or
    // INT_MAX when one of them has another pen.
    int rewrite_bytes(int y, int x0, int x1, const pen& with) const {
        int out = 0;
        for (int x = x0; x < x1; ++x) {
            const cell& c = after_[y * cols_ + x];
            if (!same_pen(c.look, with)) return INT_MAX;
            out += utf8_bytes(c.ch);
        }
        return out;
    }

    // A move that may also rewrite cells of the row it ends on, with the pen in use.
    int move(int x0, int y0, int x1, int y1, const pen& with) const {
        int best = byte_bound::move_bytes(x0, y0, x1, y1);
        // Vertically by control sequences, then right over cells, from x0 or from column 0.
        int vertical = byte_bound::move_bytes(x0, y0, x0, y1);
        if (x1 > x0) {
            int over = rewrite_bytes(y1, x0, x1, with);
            if (over != INT_MAX) best = std::min(best, vertical + over);
        }
        int over_from_start = rewrite_bytes(y1, 0, x1, with);
        if (over_from_start != INT_MAX)
            best = std::min(best, vertical + 1 + over_from_start);  // CR first
        return best;
    }

  private:
    const std::vector<cell>& after_;
    int cols_;
};

}  // namespace

namespace byte_bound {

int sgr_bytes(const pen& from, const pen& to) {
    if (same_pen(from, to)) return 0;
    // CSI ... m, either changing what differs or from the reset that an empty first parameter
    // is (CSI m alone when to is the reset pen).
    int changing = 3 + static_cast<int>(parameters(from, to).size());
    std::string fresh = parameters(pen(), to);
    int resetting = 3 + (fresh.empty() ? 0 : 1 + static_cast<int>(fresh.size()));
    return std::min(changing, resetting);
}

int move_bytes(int x0, int y0, int x1, int y1) {
    if (x0 == x1 && y0 == y1) return 0;
    // CUP, its row left out on the first, its column on the first column.
    int row = y1 + 1, col = x1 + 1;
    int cup = 3 + (row == 1 ? 0 : digits(row)) + (col == 1 ? 0 : 1 + digits(col));
    auto csi = [](int n) { return 3 + (n == 1 ? 0 : digits(n)); };
    int dy = y1 - y0, dx = x1 - x0;
    int vertical = 0;
    if (dy > 0) vertical = std::min(dy, csi(dy));                    // LF or CUD
    if (dy < 0) vertical = std::min({2 * -dy, csi(-dy), csi(row)});  // RI, CUU or VPA
    if (dy > 0) vertical = std::min(vertical, csi(row));             // VPA
    int horizontal = 0;
    if (dx > 0) horizontal = std::min(csi(dx), csi(col));          // CUF or CHA
    if (dx < 0) horizontal = std::min({-dx, csi(-dx), csi(col)});  // BS, CUB or CHA
    if (dx != 0 && x1 == 0) horizontal = 1;                        // CR
    return std::min(cup, vertical + horizontal);
}

namespace {

// CSI ? a ; b ; ... h, or l: the same length either way.
long private_modes_bytes(const std::vector<int>& modes) {
    if (modes.empty()) return 0;
    long out = 4;
    for (int mode : modes) out += digits(mode);
    return out + static_cast<long>(modes.size()) - 1;
}

// DECSCUSR (CSI Ps SP q), a style at start and 0 at exit; DECTCEM's show (CSI ? 25 h).
const long cursor_style_bytes = 5;
const long cursor_shown_bytes = 6;

}  // namespace

long start_work_bytes(const session_work& work) {
    long out = private_modes_bytes(work.private_modes);
    for (const std::string& question : work.questions) out += static_cast<long>(question.size());
    if (work.cursor_style) out += cursor_style_bytes + cursor_shown_bytes;
    return out;
}

long exit_work_bytes(const session_work& work) {
    return private_modes_bytes(work.private_modes) + (work.cursor_style ? cursor_style_bytes : 0);
}

}  // namespace byte_bound

ByteBound::ByteBound(int rows, int cols)
    : rows_(rows), cols_(cols), shown_(static_cast<std::size_t>(rows * cols)) {}

void ByteBound::add(const TerminalScreen& screen) {
    std::vector<cell> after(shown_.size());
    for (int y = 0; y < rows_; ++y)
        for (int x = 0; x < cols_; ++x) {
            TermCell c = screen.cell(x, y);
            cell& out = after[y * cols_ + x];
            out.ch = c.ch;
            out.look.fg = c.fg;
            out.look.bg = c.bg;
            out.look.bold = c.bold;
            out.look.blink = c.blink;
            out.look.underline = c.underline;
            out.look.reverse = c.reverse;
        }
    std::vector<run> runs;
    for (int y = 0; y < rows_; ++y)
        for (int x = 0; x < cols_; ++x) {
            if (same_cell(after[y * cols_ + x], shown_[y * cols_ + x])) continue;
            run r{y, x, x, 0, after[y * cols_ + x].look, after[y * cols_ + x].look};
            while (r.last + 1 < cols_ &&
                   !same_cell(after[y * cols_ + r.last + 1], shown_[y * cols_ + r.last + 1]))
                ++r.last;
            for (int i = r.first; i <= r.last; ++i) {
                const cell& c = after[y * cols_ + i];
                r.cost += utf8_bytes(c.ch) + byte_bound::sgr_bytes(r.exit, c.look);
                r.exit = c.look;
            }
            runs.push_back(r);
            x = r.last;
        }
    transition t(after, cols_);
    int target_x = screen.cursor_x(), target_y = screen.cursor_y();
    // From one run's end to the next run's start: the move and the SGR, in either order.
    auto between = [&t](int x, int y, const pen& in_use, const run& next) {
        int sgr = byte_bound::sgr_bytes(in_use, next.entry);
        return sgr + std::min(t.move(x, y, next.first, next.y, in_use),
                              t.move(x, y, next.first, next.y, next.entry));
    };
    long best = 0;
    pen last_pen = pen_;
    std::size_t n = runs.size();
    if (n == 0) {
        best = t.move(x_, y_, target_x, target_y, pen_);
    } else if (n <= 10) {
        // Every order: the least cost of the runs in mask, ending with run last.
        std::size_t states = std::size_t(1) << n;
        std::vector<long> cost(states * n, LONG_MAX);
        for (std::size_t i = 0; i < n; ++i)
            cost[(std::size_t(1) << i) * n + i] = between(x_, y_, pen_, runs[i]) + runs[i].cost;
        for (std::size_t mask = 1; mask < states; ++mask)
            for (std::size_t last = 0; last < n; ++last) {
                long here = cost[mask * n + last];
                if (here == LONG_MAX) continue;
                const run& from = runs[last];
                for (std::size_t next = 0; next < n; ++next) {
                    if (mask & (std::size_t(1) << next)) continue;
                    long c = here + between(from.last + 1, from.y, from.exit, runs[next]) +
                             runs[next].cost;
                    long& slot = cost[(mask | (std::size_t(1) << next)) * n + next];
                    slot = std::min(slot, c);
                }
            }
        best = LONG_MAX;
        for (std::size_t last = 0; last < n; ++last) {
            const run& r = runs[last];
            long c =
                cost[(states - 1) * n + last] + t.move(r.last + 1, r.y, target_x, target_y, r.exit);
            if (c < best) best = c, last_pen = r.exit;
        }
    } else {
        // Too many runs to try every order: top to bottom, as a screen is read.
        int x = x_, y = y_;
        pen in_use = pen_;
        for (const run& r : runs) {
            best += between(x, y, in_use, r) + r.cost;
            x = r.last + 1, y = r.y, in_use = r.exit;
        }
        best += t.move(x, y, target_x, target_y, in_use);
        last_pen = in_use;
    }
    bytes_ += best;
    shown_ = after;
    x_ = target_x, y_ = target_y;
    pen_ = last_pen;
}

long ByteBound::exit_bytes() const {
    const cell blank;
    int lowest = -1;
    for (int y = 0; y < rows_; ++y)
        for (int x = 0; x < cols_; ++x)
            if (!same_cell(shown_[y * cols_ + x], blank)) lowest = y;
    long out = byte_bound::sgr_bytes(pen_, pen());
    if (lowest < 0) return out;
    int by_line_feed = byte_bound::move_bytes(x_, y_, 0, lowest) + 1;
    int straight = lowest + 1 < rows_ ? byte_bound::move_bytes(x_, y_, 0, lowest + 1) : INT_MAX;
    return out + std::min(by_line_feed, straight);
}
