// Turbo C style programs of the end-to-end tests (tests/conio/programs) that also run in
// DOSBox as .COM programs, built from the same source: each is run on the fake front too, with
// the same keys, and must leave the same screen.
#pragma once

#include <cstdint>

struct conio_program {
    const char* name;           // the .COM's name, and its files' (KEYS.KEY, KEYS.SCR)
    const std::uint16_t* keys;  // keystroke words typed before it starts, ended by 0
    int (*run)();               // its main, built for the fake front under another name
};

extern const conio_program conio_programs[];
extern const int conio_program_count;
