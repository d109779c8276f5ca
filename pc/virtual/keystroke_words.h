// What the BIOS standard keyboard service makes of the keystroke words the extended one delivers.
#pragma once

#include <cstdint>

// The word as function 00h/01h hands it over; false when the standard service does not know the
// key at all (it is then taken out of the buffer and skipped).
bool standard_keystroke(std::uint16_t word, std::uint16_t* standard);
