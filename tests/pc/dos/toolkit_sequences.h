// The differential test's table: sequences of toolkit calls that run both on the fake front
// (a Linux unit test) and on the real BIOS (DIFFTEST.COM in DOSBox), each from the power-on
// screen, and must leave the same 4000 bytes, cursor position and cursor shape. Toolkit
// calls only (and pc/pc.h's standard output, which the editor's message uses), so that this
// source builds for both.
#pragma once

#include <cstdint>

struct toolkit_sequence {
    const char* area;  // the toolkit area it exercises
    const char* name;
    std::uint8_t mode;          // 3: the colour run; 7: the monochrome (Hercules) run
    const std::uint16_t* keys;  // keystroke words typed before it runs, ended by 0; or none
    void (*run)();
};

extern const toolkit_sequence toolkit_sequences[];
extern const int toolkit_sequence_count;

// What every sequence starts with, on both fronts: the segment of the current mode.
void run_toolkit_sequence(int index);
