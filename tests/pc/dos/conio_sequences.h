// The differential test's sequences of the console library (conio.h, dos.h): Turbo C style calls
// that run on the fake front and, inside DIFFTEST.COM, on the real BIOS in DOSBox, and must leave
// the same screen. They are rows of the toolkit sequences' table.
#pragma once

#include <cstdint>

namespace conio_sequences {

void output_in_a_window();
void attributes_and_lines();
void formats_and_rectangles();
void keys_and_lines_read();
extern const std::uint16_t keys[];
void bios_calls();

}  // namespace conio_sequences
