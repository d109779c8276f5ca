// The rows' differences: the cells of a row that differ from what the terminal shows, in runs,
// written in the order and by the ways of reaching them that come to the fewest bytes.
#include "pc/terminal/screen/row_diff.h"

#include <cstring>

#include "pc/terminal/screen/glyphs.h"
#include "pc/terminal/screen/sgr_colours.h"

namespace renderer {

namespace {

constexpr int screen_columns = pc_rules::columns;

void put_glyph(writer& w, std::uint8_t ch) {
    glyphs::encoded glyph = glyphs::encode(ch, w.caps.charset);
    if (glyph.graphics != w.graphics) {
        w.out += glyph.graphics ? "\x1b(0" : "\x1b(B";
        w.graphics = glyph.graphics;
    }
    w.out.append(glyph.bytes, static_cast<std::size_t>(glyph.length));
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

}  // namespace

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

}  // namespace renderer
