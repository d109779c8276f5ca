// The mouse's reports as terminals send them (with button-event tracking, DECSET 1002): the SGR
// form CSI < b ; x ; y M or m (DECSET 1006), urxvt's CSI b ; x ; y M (1015) and X10's CSI M and
// three bytes. Each reads the parameters control_sequence::parse found (or X10's bytes) and tells
// where the mouse is and which buttons are down after it; a report is never a key.
#pragma once

#include <cstdint>

#include "pc/terminal/keys/control_sequence.h"

namespace mouse_reports {

// Bits of the buttons down, as the PC's mouse driver has them.
constexpr std::uint8_t left = 1, right = 2, middle = 4;

struct report {
    int x = 0, y = 0;          // the cell, 0-based
    std::uint8_t buttons = 0;  // down after this report
};

// CSI < b ; x ; y M (a press or a movement) or m (a release); held: the buttons down before.
bool sgr(const control_sequence::parameters& p, unsigned char final, std::uint8_t held,
         report* out);
// CSI b ; x ; y M with 32 added to b, as urxvt sends where SGR is not had.
bool urxvt(const control_sequence::parameters& p, unsigned char final, std::uint8_t held,
           report* out);
// CSI M b x y, each byte with 32 added (coordinates from 1, so a byte of 33 is the first cell).
bool x10(unsigned char b, unsigned char x, unsigned char y, std::uint8_t held, report* out);

}  // namespace mouse_reports
