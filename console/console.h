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

i16 get_video_mode();
void select_video_segment();
void put_cell(i16 x, i16 y, i16 ch, i16 attr);
void set_cursor(i16 x, i16 y);
u16 read_key();
u16 unread_key(u16 key);
i16 text_length(const char* text);
void set_text_align(i16 mode);
void print_at(i16 x, i16 y, const char* text, i16 attr);
// Formats into a 128-byte buffer: longer output is cut at 127 characters.
void printf_at(i16 x, i16 y, i16 attr, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 4, 5)))
#endif
    ;

// ---- Cell runs and screen rectangles ---------------------------------------------------------
// A row run goes on at column 0 of the next row past column 79; a count of 0 or below does
// nothing. get_cell and get_attr give the byte read with a high byte of 0.

void get_cell(i16 x, i16 y, i16* ch, i16* attr);
void get_attr(i16 x, i16 y, i16* attr);
void put_attr(i16 x, i16 y, i16 attr);
void fill_row(i16 x, i16 y, i16 ch, i16 attr, i16 count);
void fill_column(i16 x, i16 y, i16 ch, i16 attr, i16 count);
void paint_row(i16 x, i16 y, i16 attr, i16 count);
void paint_column(i16 x, i16 y, i16 attr, i16 count);
// The buffer holds (right - left + 1) * (bottom - top + 1) * 2 bytes, character then attribute.
void save_rect(i16 left, i16 top, i16 right, i16 bottom, u8* buffer);
void restore_rect(i16 left, i16 top, i16 right, i16 bottom, const u8* buffer);

// ---- Cursor shape and scrolling --------------------------------------------------------------

extern i16 cursor_visible;  // what the last hide_cursor/show_cursor did (initial 1)

void set_cursor_shape(i16 start, i16 end);
void get_cursor_shape(u8* start, u8* end);
void get_cursor(u8* x, u8* y);
void show_cursor();
void hide_cursor();
void set_edit_cursor(i16 insert);
// Only the low byte of each argument reaches the BIOS, which clips the window to the screen.
void scroll_up(i16 left, i16 top, i16 right, i16 bottom, i16 lines, i16 attr);
void scroll_down(i16 left, i16 top, i16 right, i16 bottom, i16 lines, i16 attr);
void clear_screen();

// ---- Keyboard status and system clock --------------------------------------------------------
// key_ready and key_ready_ext see the keyboard buffer only, not the push-back slot; read_key_ext
// shares that slot with read_key. A refused date or time changes nothing and is not reported.

i16 key_ready();
i16 key_ready_ext();
u16 read_key_ext();
i16 shift_state();
i16 shift_state_ext();
void get_date(i16* year, i16* month, i16* day, i16* weekday);
void set_date(i16 year, i16 month, i16 day);
void get_time(i16* hour, i16* minute, i16* second, i16* hundredths);
void set_time(i16 hour, i16 minute, i16 second);

// ---- Line editor -----------------------------------------------------------------------------
// Out-of-range arguments are clipped silently: the maximum length to 0..80 (the caller's buffer
// still holds max_length + 1 bytes, none when negative), the text to that many characters, the
// start index to 0..length; delete_char and insert_space ignore an index outside 0..length.

i16 swap_attr(i16 attr);
void delete_char(char* text, i16 index);
void insert_space(char* text, i16 index);
u16 edit_field(i16 x, i16 y, char* text, i16 max_length, i16 index, i16 attr);
u16 input_field(i16 x, i16 y, char* text, i16 max_length, i16 attr);

// ---- Frames and shadows ----------------------------------------------------------------------

extern const u8 frame_chars[5][7];

// Styles 0-5, and 10-13 (or 20-23, ...) for 0-3 with tees in the top corners. A style that names
// no row of frame_chars (negative, or a remainder of 5 to 9 other than 5 itself) draws nothing.
void draw_frame(i16 style, i16 left, i16 top, i16 right, i16 bottom, i16 attr);
// Kind 1 paints attribute 8; kind 0 on mode 7 writes character 0xB0 (light shade) in attribute 7.
// Nothing is written below row 24: a rectangle ending on row 24 gets its side band only.
void draw_shadow(i16 kind, i16 left, i16 top, i16 right, i16 bottom);
void open_window(i16 style, i16 left, i16 top, i16 right, i16 bottom, i16 attr);
void open_shadow_window(i16 style, i16 left, i16 top, i16 right, i16 bottom, i16 attr);

// ---- Window opening effects ------------------------------------------------------------------
// Each ends as open_window leaves the window (one too small for any step keeps only its start
// bar); the shadow twins then add the kind 1 shadow.
// explode_window on a window less than 3 cells wide or high draws its one step on the window
// itself, so nothing lands outside it; on one that covers no cell it draws nothing.

void explode_window(i16 style, i16 left, i16 top, i16 right, i16 bottom, i16 attr);
void explode_shadow_window(i16 style, i16 left, i16 top, i16 right, i16 bottom, i16 attr);
void unfold_window_horizontal(i16 style, i16 left, i16 top, i16 right, i16 bottom, i16 attr);
void unfold_shadow_window_horizontal(i16 style, i16 left, i16 top, i16 right, i16 bottom, i16 attr);
void unfold_window_vertical(i16 style, i16 left, i16 top, i16 right, i16 bottom, i16 attr);
void unfold_shadow_window_vertical(i16 style, i16 left, i16 top, i16 right, i16 bottom, i16 attr);
void sweep_window_right(i16 style, i16 left, i16 top, i16 right, i16 bottom, i16 attr);
void sweep_shadow_window_right(i16 style, i16 left, i16 top, i16 right, i16 bottom, i16 attr);
void sweep_window_left(i16 style, i16 left, i16 top, i16 right, i16 bottom, i16 attr);
void sweep_shadow_window_left(i16 style, i16 left, i16 top, i16 right, i16 bottom, i16 attr);
void sweep_window_down(i16 style, i16 left, i16 top, i16 right, i16 bottom, i16 attr);
void sweep_shadow_window_down(i16 style, i16 left, i16 top, i16 right, i16 bottom, i16 attr);
void sweep_window_up(i16 style, i16 left, i16 top, i16 right, i16 bottom, i16 attr);
void sweep_shadow_window_up(i16 style, i16 left, i16 top, i16 right, i16 bottom, i16 attr);
