// SPDX-License-Identifier: MIT
// The virtual PC: the BIOS and DOS services that console/ and editor/ call, one function each.
// Off DOS they are the emulated PC of pc/virtual/, written once over a host that is its device
// and nothing more (pc/terminal/ on a real terminal, pc/web/ in a browser page, pc/fake/ in
// memory for tests); on DOS they are the real calls of pc/dos/. Files have a header of their own,
// pc/files.h.
#pragma once

#include <cstddef>
#include <cstdint>

#include "pc/pc_rules.h"  // the machine's rules, which every front keeps

// ---- Video -----------------------------------------------------------------------------------

// BIOS data area byte 0040:0049: the current video mode (3 colour text, 7 monochrome text).
std::uint8_t pc_video_mode();

// Text screen buffer, one byte at segment:offset. Only the 4000 bytes of the current mode's
// segment exist (B800h, or B000h in mode 7): anything else reads 0 and swallows writes.
std::uint8_t pc_peek(std::uint16_t segment, std::uint16_t offset);
void pc_poke(std::uint16_t segment, std::uint16_t offset, std::uint8_t value);
// A run of cells into the text screen buffer, as a string move writes them: count characters of
// text, each followed by attr, from segment:offset on; byte for byte what pc_poke would write at
// each offset in turn (16-bit offsets, anything off the page swallowed).
void pc_poke_cells(std::uint16_t segment, std::uint16_t offset, const std::uint8_t* text,
                   std::uint16_t count, std::uint8_t attr);

// int 10h 02h: set the cursor position on a display page (only page 0 is shown).
void pc_set_cursor_position(std::uint8_t page, std::uint8_t row, std::uint8_t column);

// int 10h 03h: read the cursor position of a page and the cursor shape (start and end scan line).
void pc_read_cursor(std::uint8_t page, std::uint8_t* row, std::uint8_t* column, std::uint8_t* start,
                    std::uint8_t* end);

// int 10h 01h: set the cursor shape; bit 5 of the start line hides the cursor.
void pc_set_cursor_shape(std::uint8_t start, std::uint8_t end);

// int 10h 06h and 07h: scroll a window up or down by some lines inside its own columns, blanking
// the rows that come free in an attribute; 0 lines blanks the whole window. The window is clipped
// to the screen; one with right < left or bottom < top changes nothing.
void pc_scroll_up(std::uint8_t left, std::uint8_t top, std::uint8_t right, std::uint8_t bottom,
                  std::uint8_t lines, std::uint8_t attr);
void pc_scroll_down(std::uint8_t left, std::uint8_t top, std::uint8_t right, std::uint8_t bottom,
                    std::uint8_t lines, std::uint8_t attr);

// int 10h 0Eh: teletype one character at the cursor, keeping the cell's attribute; advances,
// wraps at column 80, scrolls at row 25, and obeys CR, LF, BS and BEL.
void pc_teletype(std::uint8_t ch);

// ---- Keyboard --------------------------------------------------------------------------------
// Keystroke words: scan code in the high byte, character code in the low byte.

// int 16h 00h: wait for a keystroke and take it (standard service: grey keys read as their
// keypad twins, keys only the extended service knows are skipped).
std::uint16_t pc_read_keystroke();
// int 16h 01h: is a keystroke waiting? Leaves it in the buffer. (Standard service rules.)
bool pc_keystroke_waiting();
// int 16h 02h: the shift flags byte.
std::uint8_t pc_shift_flags();

// int 16h 10h, 11h, 12h: the same through the extended service, every key as it arrived.
// The extended shift flags are AX: the flags byte in AL, the extra left/right and held-lock byte
// in AH.
std::uint16_t pc_read_keystroke_ext();
bool pc_keystroke_waiting_ext();
std::uint16_t pc_shift_flags_ext();

// ---- Mouse -----------------------------------------------------------------------------------
// The int 33h driver in text mode: positions in its virtual units, 8 per column and per row
// (0-639, 0-199), reported rounded down to the cell. Buttons: bit 0 left, 1 right, 2 middle; the
// numbers 0, 1, 2 name them. The pointer is the attribute of the cell under it inverted (masks
// 77FFh and 7700h); a program never reads it back from the text page. On a terminal, which has a
// pointer of its own, that one stands in for it, and nothing is drawn over the cells.

// int 33h 00h: reset the driver; answers the number of buttons, 0 when there is no mouse (or
// no driver), in which case every other mouse service does nothing and reads 0. The pointer is
// hidden (counter -1), in the middle of the screen, free over the whole screen.
std::uint8_t pc_mouse_reset();
// int 33h 01h and 02h: show and hide the pointer. The driver's counter goes up to 0 (shown)
// and down without limit: as many shows as hides bring it back.
void pc_mouse_show();
void pc_mouse_hide();
// int 33h 03h: the buttons down, and the position.
std::uint8_t pc_mouse_state(std::int16_t* x, std::int16_t* y);
// int 33h 04h: move the pointer (kept inside the range).
void pc_mouse_set_position(std::int16_t x, std::int16_t y);
// int 33h 05h and 06h: how often a button went down (up) since the last ask (the count starts
// again), and the position where it last did.
std::uint16_t pc_mouse_presses(std::uint8_t button, std::int16_t* x, std::int16_t* y);
std::uint16_t pc_mouse_releases(std::uint8_t button, std::int16_t* x, std::int16_t* y);
// int 33h 07h and 08h: limit the position to a range, its ends in either order.
void pc_mouse_limit_x(std::int16_t a, std::int16_t b);
void pc_mouse_limit_y(std::int16_t a, std::int16_t b);

// What a program that waits for input sees first (pc_wait_for_input).
constexpr std::uint8_t pc_input_key = 1;    // a keystroke waits in the buffer (left there)
constexpr std::uint8_t pc_input_mouse = 2;  // the mouse moved or a button changed

// Waits, without spinning, until a keystroke waits (int 16h 11h would say so) or the mouse
// moved or a button changed (what int 33h 03h answers is new), and says which came; a DOS
// program polls the two services for it. Each movement and each button change is its own event.
// On DOS, where the driver draws the pointer into the text page, the pointer shows during this
// wait only.
std::uint8_t pc_wait_for_input();

// ---- Clock -----------------------------------------------------------------------------------

// int 21h 2Ah: get the date; weekday 0 is Sunday.
void pc_get_date(std::uint16_t* year, std::uint8_t* month, std::uint8_t* day,
                 std::uint8_t* weekday);
// int 21h 2Bh: set the date; answers 00h when accepted, FFh when refused (nothing changes).
std::uint8_t pc_set_date(std::uint16_t year, std::uint8_t month, std::uint8_t day);
// int 21h 2Ch: get the time.
void pc_get_time(std::uint8_t* hour, std::uint8_t* minute, std::uint8_t* second,
                 std::uint8_t* hundredths);
// int 21h 2Dh: set the time; answers 00h when accepted, FFh when refused (nothing changes).
std::uint8_t pc_set_time(std::uint8_t hour, std::uint8_t minute, std::uint8_t second,
                         std::uint8_t hundredths);

// The millisecond busy loop: wait this long; nothing cuts it short.
void pc_wait_ms(std::uint16_t ms);

// ---- Standard output -------------------------------------------------------------------------

// DOS console output: on the console the bytes are teletyped at the cursor.
void pc_write_stdout(const char* bytes, std::size_t count);

// The C library's standard output (printf, puts) as DOS console output in text mode: each byte
// in program order with pc_write_stdout's, at once (unbuffered), a line feed as CR LF. DOS's own
// runtime writes so by itself; on a terminal the host routes the C library's stream here (the web
// page leaves it in the browser's console, the tests' fake to the test framework).
void pc_attach_c_stdout();
