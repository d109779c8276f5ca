// SPDX-License-Identifier: MIT
// The console toolkit: direct text-screen output, cell runs and rectangles, cursor and scrolling,
// keyboard and clock, a one-line field editor, frames and shadows, animated window openings.
// Coordinates are x (column 0-79) before y (row 0-24); rectangles are left, top, right, bottom,
// all inclusive; a character comes before its attribute and a count comes last. Only the low byte
// of a character or attribute argument reaches the screen. No routine tests its arguments or
// reports an error, but none ever touches memory outside the 4000 bytes of the screen, a caller's
// buffer as stated, or its own locals: screen bytes whose offset falls outside the page are
// dropped (and read as 0).
#pragma once

#include <cstdint>

using i16 = std::int16_t;
using u16 = std::uint16_t;
using u8 = std::uint8_t;

// ---- Screen and keyboard core ------------------------------------------------------------------

extern u16 video_segment;   // segment of the text page: 0 until select_video_segment
extern u8 text_align;       // 2 centred, 3 right-aligned, anything else left-aligned (initial 1)
extern u16 key_slot;        // the key pushed back by unread_key
extern i16 key_slot_empty;  // non-zero while key_slot holds nothing

// The current video mode (7 monochrome, 3 colour text).
i16 get_video_mode();
// Points video_segment at the text page of that mode (B000h for mode 7, else B800h); call it
// first, since every screen routine writes through video_segment.
void select_video_segment();
// Writes one cell: a character and its attribute.
void put_cell(i16 x, i16 y, i16 ch, i16 attr);
// Puts the hardware cursor there.
void set_cursor(i16 x, i16 y);
// The next key code (the character, or the scan code times 256 when there is none); waits for a
// key. A key pushed back by unread_key comes first.
u16 read_key();
// Pushes one key back for the next read (one slot: a second push replaces the first); returns it.
u16 unread_key(u16 key);
// The length of a zero-terminated string.
i16 text_length(const char* text);
// 2 centres, 3 right-aligns, anything else left-aligns the prints that follow (sets text_align).
void set_text_align(i16 mode);
// Writes a string from (x, y), aligned by text_align, in one attribute; past column 79 it goes on
// at the start of the next row.
void print_at(i16 x, i16 y, const char* text, i16 attr);
// Formats as printf does, then print_at, with the same formatter on every front, so that a call
// gives the same cells everywhere: every integer conversion (d i u o x X c s p %), every flag
// (- + space # 0), width and precision (either as *), every length (hh h l ll j z t). Not
// formatted: floating point (f F e E g G a A), %n (nothing is stored) and the wide %lc and %ls
// are printed as their own text ("%5.2f"), their argument passed over by its type, so that the
// conversions after them still take theirs. Formats into a 128-byte buffer: longer output is cut
// at 127 characters.
void printf_at(i16 x, i16 y, i16 attr, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 4, 5)))
#endif
    ;

// ---- Cell runs and screen rectangles ---------------------------------------------------------
// A row run goes on at column 0 of the next row past column 79; a count of 0 or below does
// nothing. get_cell and get_attr give the byte read with a high byte of 0.

// Reads a cell back: its character and its attribute.
void get_cell(i16 x, i16 y, i16* ch, i16* attr);
// Reads a cell's attribute back.
void get_attr(i16 x, i16 y, i16* attr);
// Changes a cell's attribute, keeping its character.
void put_attr(i16 x, i16 y, i16 attr);
// A run of count cells of one character and attribute, to the right or downwards.
void fill_row(i16 x, i16 y, i16 ch, i16 attr, i16 count);
void fill_column(i16 x, i16 y, i16 ch, i16 attr, i16 count);
// A run of count cells of one attribute, to the right or downwards; their characters are kept.
void paint_row(i16 x, i16 y, i16 attr, i16 count);
void paint_column(i16 x, i16 y, i16 attr, i16 count);
// Copies a rectangle of the screen out to a buffer, and a buffer back to a rectangle (here or
// elsewhere). The buffer holds (right - left + 1) * (bottom - top + 1) * 2 bytes, row by row,
// character then attribute.
void save_rect(i16 left, i16 top, i16 right, i16 bottom, u8* buffer);
void restore_rect(i16 left, i16 top, i16 right, i16 bottom, const u8* buffer);

// ---- Cursor shape and scrolling --------------------------------------------------------------

extern i16 cursor_visible;  // what the last hide_cursor/show_cursor did (initial 1)

// The cursor's shape as its start and end scan lines; bit 5 of the start line hides it.
void set_cursor_shape(i16 start, i16 end);
void get_cursor_shape(u8* start, u8* end);
// Where the hardware cursor is.
void get_cursor(u8* x, u8* y);
// Switch the cursor on and off, keeping its shape (cursor_visible tells which was done last).
void show_cursor();
void hide_cursor();
// The line editor's cursor: tall for insert (insert non-zero), low for overwrite.
void set_edit_cursor(i16 insert);
// Scroll a window up or down by lines, blanking the rows that come free in attr; 0 lines blanks
// the whole window. Only the low byte of each argument reaches the BIOS, which clips the window
// to the screen.
void scroll_up(i16 left, i16 top, i16 right, i16 bottom, i16 lines, i16 attr);
void scroll_down(i16 left, i16 top, i16 right, i16 bottom, i16 lines, i16 attr);
// Blanks the 80 x 25 screen in attribute 7 and puts the cursor at (0, 0).
void clear_screen();

// ---- Keyboard status and system clock --------------------------------------------------------
// key_ready and key_ready_ext see the keyboard buffer only, not the push-back slot; read_key_ext
// shares that slot with read_key. A refused date or time changes nothing and is not reported.

// 1 when a keystroke is waiting, without taking it (the standard and the extended service).
i16 key_ready();
i16 key_ready_ext();
// read_key through the extended keyboard service: F11 and F12 arrive, and a grey key (of the
// separate cursor block) reads E0h, its character byte.
u16 read_key_ext();
// The shift and lock flags (Insert 80h, Caps Lock 40h, Num Lock 20h, Scroll Lock 10h, Alt 08h,
// Ctrl 04h, left Shift 02h, right Shift 01h). Off DOS: the Insert bit everywhere, toggled by each
// Insert key as the BIOS does; the locks and the Shift, Ctrl and Alt keys held down where the
// device tells them: a browser page, the Linux console, and terminals that speak the kitty
// keyboard protocol (its events report every press and release). Other terminals send no such
// state, so those bits read 0 there.
i16 shift_state();
i16 shift_state_ext();
// The date (weekday 0 is Sunday) and the time. On Linux setting them moves the program's own
// clock only, never the system's.
void get_date(i16* year, i16* month, i16* day, i16* weekday);
void set_date(i16 year, i16 month, i16 day);
void get_time(i16* hour, i16* minute, i16* second, i16* hundredths);
void set_time(i16 hour, i16 minute, i16 second);

// ---- Mouse -----------------------------------------------------------------------------------
// The PC's mouse driver (int 33h) in text coordinates: x the column and y the row of the cell the
// mouse is over. Buttons as bits: mouse_left, mouse_right, mouse_middle; as numbers (for
// mouse_presses) 0 left, 1 right, 2 middle. The pointer is the cell under it in inverted colours,
// drawn by the driver and never read back: get_cell and save_rect see what the program wrote. On
// a terminal the terminal's own pointer stands in for it, and nothing is drawn.
// With no mouse, every routine does nothing, reads 0, and wait_input waits for keys alone.

constexpr i16 mouse_left = 1;
constexpr i16 mouse_right = 2;
constexpr i16 mouse_middle = 4;
constexpr i16 input_key = 1;  // what wait_input answers
constexpr i16 input_mouse = 2;

// Resets the driver: answers the number of buttons, 0 when there is no mouse. The pointer is
// hidden, in the middle of the screen, and free to go anywhere on it.
i16 reset_mouse();
// Shows and hides the pointer. The driver counts: after two hides it takes two shows.
void show_mouse();
void hide_mouse();
// The buttons down (bits) and the cell the mouse is over.
i16 mouse_state(i16* x, i16* y);
// Moves the pointer to a cell.
void set_mouse(i16 x, i16 y);
// How often a button went down (up) since the last call for it, and the cell where it last did.
i16 mouse_presses(i16 button, i16* x, i16* y);
i16 mouse_releases(i16 button, i16* x, i16* y);
// Keeps the mouse inside a rectangle of cells.
void limit_mouse(i16 left, i16 top, i16 right, i16 bottom);
// Waits for a key or for the mouse, whichever comes first, without spinning: input_key when a key
// waits (in the push-back slot or the keyboard buffer; read it with read_key), input_mouse when
// the mouse moved to another cell or a button changed (see mouse_state and mouse_presses). Each
// change of the mouse is one answer, so a drag is seen cell by cell. Any keystroke counts, F11 and
// F12 too, which only read_key_ext hands over.
i16 wait_input();

// ---- Line editor -----------------------------------------------------------------------------
// Out-of-range arguments are clipped silently: the maximum length to 0..80 (the caller's buffer
// still holds max_length + 1 bytes, none when negative), the text to that many characters, the
// start index to 0..length; delete_char and insert_space ignore an index outside 0..length.

// The attribute with its foreground and background colours exchanged.
i16 swap_attr(i16 attr);
// Removes the character at index; opens a gap (a space) at index.
void delete_char(char* text, i16 index);
void insert_space(char* text, i16 index);
// Edits text in place on one row from (x, y), the cursor starting at index: arrows, Home, End,
// Backspace, Del, Ins (insert or overwrite). Enter keeps the edit and returns 0Dh, Esc drops it
// and returns 1Bh.
u16 edit_field(i16 x, i16 y, char* text, i16 max_length, i16 index, i16 attr);
// The same, the text shown in swapped colours first: a character typed first replaces the whole
// text; any other key goes to the editing, which starts at the text's end.
u16 input_field(i16 x, i16 y, char* text, i16 max_length, i16 attr);

// ---- Frames and shadows ----------------------------------------------------------------------

extern const u8 frame_chars[5][7];

// A border on the rectangle's edges: styles 0 single lines, 1 double sides, 2 double top and
// bottom, 3 double lines, 4 half blocks, 5 solid blocks, and 10-13 (or 20-23, ...) for 0-3 with
// tees in the top corners. A style that names no row of frame_chars (negative, or a remainder of
// 5 to 9 other than 5 itself) draws nothing.
void draw_frame(i16 style, i16 left, i16 top, i16 right, i16 bottom, i16 attr);
// A drop shadow one row below the rectangle and two columns to its right. Kind 1 paints
// attribute 8; kind 0 on mode 7 writes character 0xB0 (light shade) in attribute 7. Nothing is
// written below row 24: a rectangle ending on row 24 gets its side band only.
void draw_shadow(i16 kind, i16 left, i16 top, i16 right, i16 bottom);
// Blanks the rectangle in attr and frames it; the shadow twin adds the kind 1 shadow.
void open_window(i16 style, i16 left, i16 top, i16 right, i16 bottom, i16 attr);
void open_shadow_window(i16 style, i16 left, i16 top, i16 right, i16 bottom, i16 attr);

// ---- Window opening effects ------------------------------------------------------------------
// Animated open_window: each ends as open_window leaves the window (one too small for any step
// keeps only its start bar); the shadow twins then add the kind 1 shadow.

// Grows from the middle outwards. On a window less than 3 cells wide or high its one step is
// drawn on the window itself, so nothing lands outside it; on one that covers no cell it draws
// nothing.
void explode_window(i16 style, i16 left, i16 top, i16 right, i16 bottom, i16 attr);
void explode_shadow_window(i16 style, i16 left, i16 top, i16 right, i16 bottom, i16 attr);
// A bar through the middle (upright for horizontal, lying for vertical) opens to both sides.
void unfold_window_horizontal(i16 style, i16 left, i16 top, i16 right, i16 bottom, i16 attr);
void unfold_shadow_window_horizontal(i16 style, i16 left, i16 top, i16 right, i16 bottom, i16 attr);
void unfold_window_vertical(i16 style, i16 left, i16 top, i16 right, i16 bottom, i16 attr);
void unfold_shadow_window_vertical(i16 style, i16 left, i16 top, i16 right, i16 bottom, i16 attr);
// A bar on one edge sweeps across the window, to the right, left, down or up.
void sweep_window_right(i16 style, i16 left, i16 top, i16 right, i16 bottom, i16 attr);
void sweep_shadow_window_right(i16 style, i16 left, i16 top, i16 right, i16 bottom, i16 attr);
void sweep_window_left(i16 style, i16 left, i16 top, i16 right, i16 bottom, i16 attr);
void sweep_shadow_window_left(i16 style, i16 left, i16 top, i16 right, i16 bottom, i16 attr);
void sweep_window_down(i16 style, i16 left, i16 top, i16 right, i16 bottom, i16 attr);
void sweep_shadow_window_down(i16 style, i16 left, i16 top, i16 right, i16 bottom, i16 attr);
void sweep_window_up(i16 style, i16 left, i16 top, i16 right, i16 bottom, i16 attr);
void sweep_shadow_window_up(i16 style, i16 left, i16 top, i16 right, i16 bottom, i16 attr);
