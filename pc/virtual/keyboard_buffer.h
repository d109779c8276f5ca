// The BIOS keyboard buffer: the keystroke words waiting to be read, the Insert state the BIOS
// keeps itself, and what the standard service (int 16h 00h/01h) makes of the words.
#pragma once

#include <cstddef>
#include <cstdint>

namespace keyboard_buffer {

// How many keystrokes wait at most; a key that finds the buffer full is lost, as on the PC (whose
// buffer holds 15: a terminal delivers a pasted line at once, so this one is larger).
constexpr std::size_t capacity = 256;

// Power on: empty, Insert off.
void clear();

// A key was pressed: Insert toggles the Insert state as the key goes down, whether or not the
// buffer has room for its word.
void press(std::uint16_t word);

std::size_t count();

// How many words were ever put into the buffer since power on: the oldest waiting one is number
// stored() - count(). The mouse driver stamps its reports with it, so that keys and the mouse
// are taken in the order they came.
std::uint32_t stored();

// The oldest word, as the extended service sees it; the buffer must not be empty.
std::uint16_t front();
void drop_front();

// The oldest word as the standard service hands it over. Words the standard service does not
// know are taken out of the buffer and skipped; false when none is left.
bool front_standard(std::uint16_t* word);

bool insert_on();
void set_insert(bool on);

}  // namespace keyboard_buffer
