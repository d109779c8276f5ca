// The table of conio programs run on both fronts.
#include "tests/pc/dos/conio_programs.h"

// KEYS.C's main, compiled for the fake front as keys_program (it falls off its end, as
// programs of its day did, so what it answers is nothing to go by).
extern "C" int keys_program();

namespace {

const std::uint16_t keys_keys[] = {0x1E61,  // a
                                   0x48E0,  // grey Up: 0, then 72
                                   0x0E08,  // Backspace
                                   0x3B00,  // F1: 0, then 59
                                   0x011B,  // Esc ends the listing
                                   0x2C7A,  // z takes the popup away
                                   0};

}  // namespace

const conio_program conio_programs[] = {
    {"KEYS", keys_keys, keys_program},
};

const int conio_program_count = sizeof conio_programs / sizeof conio_programs[0];
