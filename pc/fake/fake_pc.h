// SPDX-License-Identifier: MIT
// The virtual PC in memory, under a test's control: what the tests type, see and set.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

namespace fake_pc {

// Thrown by a blocking key read (read_key, input_field, pc_read_keystroke, ...) when no keystroke
// is left: a program linked with this front and given no keys ends at its first read, through
// std::terminate when nothing catches it ("terminate called after throwing an instance of
// 'fake_pc::keyboard_empty'"). A test types every key the code under test reads, or catches this
// to stop code that waits for keys forever. A look for a key (key_ready) answers 0 instead.
struct keyboard_empty : std::exception {
    const char* what() const noexcept override;
};

// Power on: mode 3; every cell a space in attribute 7; cursor (0,0), shape 6-7; keyboard empty;
// shift flags 0; clock 2000-01-01 00:00:00.00; no delays, no console output, no delay observer.
void reset();
void set_video_mode(std::uint8_t mode);

void type_key(std::uint16_t keystroke);  // one extended-service keystroke word, queued
std::size_t keys_waiting();
void set_shift_flags(std::uint8_t flags);  // what functions 02h/12h report

// The 4000-byte text page at the current mode's segment (B800h, or B000h in mode 7), writable.
std::uint8_t* screen();
std::uint8_t char_at(int x, int y);
std::uint8_t attr_at(int x, int y);
int cursor_x();
int cursor_y();
std::uint8_t cursor_start();  // scan lines of the cursor shape, as last set
std::uint8_t cursor_end();

void set_clock(int year, int month, int day, int hour, int minute, int second, int hundredths);
unsigned long total_delay_ms();                // sum of all waits asked for since reset
void on_delay(void (*observer)(unsigned ms));  // called at each wait, before its time passes
const std::string& console_output();           // all bytes written to standard output

// Beyond the fixed set: the second byte (AH) that function 12h also reports (which Ctrl and Alt
// key is held, which lock key is down); 0 at power on.
void set_extended_shift_flags(std::uint8_t high);

// Beyond the fixed set: the row of text on screen (characters only), for readable assertions.
std::string row_text(int y, int x = 0, int count = 80);

}  // namespace fake_pc
