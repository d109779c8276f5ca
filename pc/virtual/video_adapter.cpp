// The virtual display adapter: the state a PC's video BIOS and text buffer hold.
#include "pc/virtual/video_adapter.h"

#include <cstring>

namespace video_adapter {

std::uint8_t mode = 3;
std::uint8_t page[page_bytes];
bool written[columns * rows];
std::uint8_t changed_from[rows], changed_to[rows];
std::uint8_t cursor_column[8], cursor_row[8];
std::uint8_t shape_start = 6, shape_end = 7;
int pointer_cell = -1;

void reset() {
    mode = 3;
    // The cells are filled directly, since set_cell would mark each of them written and changed.
    for (int i = 0; i < page_bytes; i += 2) {
        page[i] = ' ';
        page[i + 1] = 7;
    }
    std::memset(written, 0, sizeof written);
    clear_changes();
    std::memset(cursor_column, 0, sizeof cursor_column);
    std::memset(cursor_row, 0, sizeof cursor_row);
    shape_start = 6;
    shape_end = 7;
    pointer_cell = -1;
}

void clear_changes() {
    // An empty row is from 80, to 0, so the first mark_changed in it sets both ends. The count
    // fits the byte that memset repeats.
    std::memset(changed_from, columns, sizeof changed_from);
    std::memset(changed_to, 0, sizeof changed_to);
}

namespace {

// Each row keeps one span that only widens until clear_changes: marks at columns 5 and 9 give 5 up
// to 10, with the untouched columns between them included. Nothing is range-checked here, so
// callers must pass a cell on the page.
void mark_changed(int x, int y) {
    if (x < changed_from[y]) changed_from[y] = static_cast<std::uint8_t>(x);
    if (x >= changed_to[y]) changed_to[y] = static_cast<std::uint8_t>(x + 1);
}

}  // namespace

void set_pointer(int cell) {
    if (cell < -1 || cell >= columns * rows) cell = -1;
    if (cell == pointer_cell) return;
    // Both cells are marked because the page's bytes stay the same when the pointer moves; written
    // is left alone, as the program wrote nothing.
    if (pointer_cell >= 0) mark_changed(pointer_cell % columns, pointer_cell / columns);
    if (cell >= 0) mark_changed(cell % columns, cell / columns);
    pointer_cell = cell;
}

std::uint16_t segment() { return pc_rules::text_segment(mode); }

std::uint8_t peek(std::uint16_t seg, std::uint16_t offset) {
    if (!pc_rules::on_text_page(mode, seg, offset)) return 0;
    return page[offset];
}

void poke(std::uint16_t seg, std::uint16_t offset, std::uint8_t value) {
    if (!pc_rules::on_text_page(mode, seg, offset)) return;
    page[offset] = value;
    // A character and its attribute share a cell: offsets 162 and 163 both give cell 81, which is
    // column 1 of row 1.
    written[offset / 2] = true;
    mark_changed(offset / 2 % columns, offset / 2 / columns);
}

void poke_cells(std::uint16_t seg, std::uint16_t offset, const std::uint8_t* text,
                std::uint16_t count, std::uint8_t attr) {
    if (seg != segment()) return;
    while (count > 0) {
        if (offset % 2 != 0 || offset >= page_bytes) {
            // Off the page, or between two cells: byte by byte.
            poke(seg, offset, *text++);
            // From an odd offset the pair straddles two cells: at offset 1 the character lands in
            // cell 0's attribute and attr in cell 1's character.
            poke(seg, static_cast<std::uint16_t>(offset + 1), attr);
            // The offset wraps at 16 bits, so a run that passes 65534 goes on at offset 0.
            offset = static_cast<std::uint16_t>(offset + 2);
            --count;
            continue;
        }
        // Whole cells up to the row's end, as nearly every run is, and the row's change once.
        const int cell = offset / 2, x = cell % columns, y = cell / columns;
        // At least 1, as x is below columns, so the loop always advances. Five characters from
        // offset 156 put two in columns 78 and 79, then three from offset 160, the start of row 1.
        const int n = count < columns - x ? count : columns - x;
        std::uint8_t* at = page + offset;
        for (int i = 0; i < n; ++i) {
            at[2 * i] = text[i];
            at[2 * i + 1] = attr;
            written[cell + i] = true;
        }
        mark_changed(x, y);
        mark_changed(x + n - 1, y);
        text += n;
        count = static_cast<std::uint16_t>(count - n);
        offset = static_cast<std::uint16_t>(offset + 2 * n);
    }
}

// Does no clipping: scroll and teletype bring their coordinates onto the page first.
void set_cell(int x, int y, std::uint8_t ch, std::uint8_t attr) {
    int at = (y * columns + x) * 2;
    page[at] = ch;
    page[at + 1] = attr;
    written[y * columns + x] = true;
    mark_changed(x, y);
}

void set_cursor_position(std::uint8_t page, std::uint8_t row, std::uint8_t column) {
    // Higher pages are ignored here, while read_cursor wraps them to 0-7. Row and column are
    // stored unchecked, so a cursor may lie off the screen.
    if (page > 7) return;
    cursor_row[page] = row;
    cursor_column[page] = column;
}

void read_cursor(std::uint8_t page, std::uint8_t* row, std::uint8_t* column, std::uint8_t* start,
                 std::uint8_t* end) {
    page &= 7;
    *row = cursor_row[page];
    *column = cursor_column[page];
    *start = shape_start;
    *end = shape_end;
}

void set_cursor_shape(std::uint8_t start, std::uint8_t end) {
    shape_start = start;
    shape_end = end;
}

void scroll(bool up, std::uint8_t left, std::uint8_t top, std::uint8_t right, std::uint8_t bottom,
            std::uint8_t lines, std::uint8_t attr) {
    if (!pc_rules::clip_scroll(left, top, &right, &bottom, &lines)) return;
    int height = bottom - top + 1;
    int width = right - left + 1;
    // Zero lines clears the window: a shift of its full height puts every source row outside it.
    int shift = lines == 0 ? height : lines;
    for (int i = 0; i < height; ++i) {
        // Walk so that a row is read before it is overwritten.
        int y = up ? top + i : bottom - i;
        int from = up ? y + shift : y - shift;
        // Up by 1 in rows 2 to 5: rows 2, 3 and 4 take 3, 4 and 5, and row 5, whose source would
        // be 6, is blanked.
        bool blank = up ? from > bottom : from < top;
        for (int x = left; x < left + width; ++x) {
            if (blank) {
                set_cell(x, y, ' ', attr);
            } else {
                int at = (from * columns + x) * 2;
                // Moved cells go through set_cell too, so the whole window counts as written and
                // changed.
                set_cell(x, y, page[at], page[at + 1]);
            }
        }
    }
}

bool teletype(std::uint8_t ch) {
    // References, so the steps below move page 0's stored cursor itself.
    std::uint8_t& x = cursor_column[0];
    std::uint8_t& y = cursor_row[0];
    switch (ch) {
    case 7:
        return true;
    case 8:
        // Backspace only moves the cursor: it erases nothing and stops at column 0.
        if (x > 0) --x;
        return false;
    case 10:
        ++y;
        break;
    case 13:
        x = 0;
        return false;
    default:
        // set_cursor_position accepts any place, so the cursor is brought onto the page before it
        // indexes a cell.
        if (x >= columns) x = columns - 1;
        if (y >= rows) y = rows - 1;
        // The character takes on the attribute already in its cell.
        set_cell(x, y, ch, page[(y * columns + x) * 2 + 1]);
        // After column 79 of row 24 the cursor is at column 0 of row 25, which the scroll below
        // turns back into row 24.
        if (++x >= columns) {
            x = 0;
            ++y;
        }
        break;
    }
    if (y >= rows) {
        // The BIOS scrolls the whole screen up and gives the new row the attribute of the cell
        // the cursor stood on.
        std::uint8_t attr = page[((rows - 1) * columns + x) * 2 + 1];
        scroll(true, 0, 0, columns - 1, rows - 1, 1, attr);
        y = rows - 1;
    }
    return false;
}

// The page, written and change arrays are pointed to, not copied, so a view that is kept shows
// later writes and clear_changes, while its cursor, shape, mode and pointer stay as they were at
// the call.
view display() {
    view v;
    v.page = page;
    v.written = written;
    v.changed_from = changed_from;
    v.changed_to = changed_to;
    v.cursor_x = cursor_column[0];
    v.cursor_y = cursor_row[0];
    v.shape_start = shape_start;
    v.shape_end = shape_end;
    v.monochrome = mode == 7;
    v.pointer_cell = pointer_cell;
    return v;
}

// Page and cursors are kept; segment, peek and poke go by the new mode from their next call.
void set_mode(std::uint8_t m) { mode = m; }

std::uint8_t* page_memory() { return page; }

}  // namespace video_adapter
