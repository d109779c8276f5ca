// The byte classes of the terminal's control sequences (ESC [ ... final, ESC O final), shared by
// the key decoder and the position report, so that both find a sequence's end alike.
#pragma once

namespace control_sequence {

constexpr unsigned char esc = 0x1B;

// Parameter bytes (digits, ; : < = > ?) and intermediate bytes (space to /): a sequence goes on.
constexpr bool is_parameter_or_intermediate(unsigned char c) { return c >= 0x20 && c <= 0x3F; }

// A final byte (@ to ~): the sequence ends with it.
constexpr bool is_final(unsigned char c) { return c >= 0x40 && c <= 0x7E; }

}  // namespace control_sequence
