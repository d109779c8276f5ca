// The emulated PC's display adapter, which every host shows: mode, the 4000-byte text page,
// cursor position and shape, and the BIOS scroll and teletype functions working on that page.
// The emulated PC's services work on its state below; a host sees it through shown_frame.h.
#pragma once

#include <cstdint>

#include "pc/pc_rules.h"

namespace video_adapter {

constexpr int columns = pc_rules::columns;
constexpr int rows = pc_rules::rows;
constexpr int page_bytes = pc_rules::page_bytes;

// The state, for the emulated PC's services (virtual_pc.cpp).
extern std::uint8_t mode;
extern std::uint8_t page[page_bytes];  // character, attribute, character, ...
extern bool written[columns * rows];   // cells the program ever wrote
// What was written since the changes were last cleared, row by row: columns changed_from[y] up
// to changed_to[y] - 1, none when changed_from[y] >= changed_to[y]. A terminal then looks only
// there for cells to send instead of comparing the whole page on every present.
extern std::uint8_t changed_from[rows], changed_to[rows];
extern std::uint8_t cursor_column[8], cursor_row[8];
extern std::uint8_t shape_start, shape_end;
// The cell the mouse driver's pointer is on, -1 while it is hidden. It is drawn over the page
// when the screen is shown, never into it: a program reads back only what it wrote.
extern int pointer_cell;

// Power on: mode 3, every cell a space in attribute 7 and never written (so none changed), cursor
// (0,0) on every page, shape 6-7.
void reset();

// The screen as it is now counts as shown: no cell is marked changed.
void clear_changes();

// The segment of the text page in the current mode (pc_rules::text_segment).
std::uint16_t segment();

std::uint8_t peek(std::uint16_t segment, std::uint16_t offset);
void poke(std::uint16_t segment, std::uint16_t offset, std::uint8_t value);
// pc_poke_cells: count characters of text, each followed by attr, from offset on.
void poke_cells(std::uint16_t segment, std::uint16_t offset, const std::uint8_t* text,
                std::uint16_t count, std::uint8_t attr);

void set_cell(int x, int y, std::uint8_t ch, std::uint8_t attr);

// int 10h 02h, 03h and 01h on the adapter's state.
void set_cursor_position(std::uint8_t page, std::uint8_t row, std::uint8_t column);
void read_cursor(std::uint8_t page, std::uint8_t* row, std::uint8_t* column, std::uint8_t* start,
                 std::uint8_t* end);
void set_cursor_shape(std::uint8_t start, std::uint8_t end);

void scroll(bool up, std::uint8_t left, std::uint8_t top, std::uint8_t right, std::uint8_t bottom,
            std::uint8_t lines, std::uint8_t attr);

// The mouse driver moves its pointer (-1: hides it); the cells it leaves and enters count as
// changed, so that a terminal sends them again.
void set_pointer(int cell);

// Teletype on page 0; returns true when the character was BEL (the host rings).
bool teletype(std::uint8_t ch);

// What a host shows: page 0 as the program left it and its cursor, and where it changed.
struct view {
    const std::uint8_t* page;  // page_bytes: character, attribute, character, ...
    const bool* written;       // columns * rows: the cells the program ever wrote
    // The cells written since the changes were last cleared (clear_changes), row by row: columns
    // changed_from[y] up to changed_to[y] - 1, none when changed_from[y] >= changed_to[y].
    const std::uint8_t* changed_from;
    const std::uint8_t* changed_to;
    int cursor_x, cursor_y;               // page 0's
    std::uint8_t shape_start, shape_end;  // bit 5 of the start line hides the cursor
    bool monochrome;                      // mode 7: a cell of 14 scan lines instead of 8
    int pointer_cell;                     // the mouse pointer's cell, -1 while hidden
};
view display();

// For the tests' host, which sets the machine up as a test wants it: the mode the program finds,
// and the text page as memory (what is put there counts as no change).
void set_mode(std::uint8_t mode);
std::uint8_t* page_memory();

}  // namespace video_adapter
