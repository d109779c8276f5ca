// The mouse driver of the emulated PC: what int 33h keeps (the pointer's counter, the position in
// virtual units, the buttons, the presses and releases of each, the range), the reports of the
// mouse under it as the host hands them over, and the text-mode pointer it puts on the screen.
#pragma once

#include <cstdint>

namespace mouse_driver {

// Left, right, middle: bits 0, 1, 2 of a button state, and the numbers int 33h 05h/06h take.
constexpr int max_buttons = 3;

// How many reports wait for a program that takes them one at a time; when more come, the oldest
// is applied at once, so that the state stays true.
constexpr int queue_capacity = 64;

// Power on: no mouse known yet (the host tells at the first reset), the pointer hidden, nothing
// pressed, nothing waiting.
void power_on();

// int 33h 00h with the host's answer of how many buttons its mouse has (0: none): the counter to
// -1 (hidden), the position to the middle of the screen, the whole screen as the range, every
// count to 0. Answers the buttons again.
int reset(int buttons);
int buttons();

// int 33h 01h and 02h: the counter goes up to 0 at most, where the pointer shows, and down
// without limit.
void show();
void hide();

// int 33h 03h: the buttons down and the position, in virtual units (8 per column and row, rounded
// down to the cell as a text-mode driver reports it).
int state(std::int16_t* x, std::int16_t* y);
// int 33h 04h: kept inside the range.
void set_position(std::int16_t x, std::int16_t y);
// int 33h 05h and 06h: how often the button went down (up) since the last ask, which starts the
// count again, and where it last did; a button the mouse lacks has none. Returns the count.
int presses(int button, std::int16_t* x, std::int16_t* y);
int releases(int button, std::int16_t* x, std::int16_t* y);
// int 33h 07h and 08h: the range of the position, ends in either order; the position is moved
// into it.
void limit_x(std::int16_t a, std::int16_t b);
void limit_y(std::int16_t a, std::int16_t b);

// The host's way in: the mouse is over the cell (column, row) with these buttons down (bits 0-2).
// Waits in the queue until applied.
void report(int column, int row, int buttons);

// Applies the waiting reports up to the first that changes something (the position's cell, the
// buttons), none that came after the oldest key still in the keyboard buffer; false when none
// did. A program that waits for input is handed the reports one at a time, so that it sees every
// press and every cell of a drag, and keys and the mouse in the order they came.
bool apply_one();
// Applies every waiting report that came before the oldest key still waiting: the pointer
// follows the mouse while the program reads keys.
void apply_before_keys();
int reports_waiting();

}  // namespace mouse_driver
