// The terminal's control sequences (ESC [ ... final, ESC O ... final): the byte classes that find
// a sequence's end, and the one parser of the bytes between the introducer and the final byte,
// whose result every family of sequences (keys, the kitty protocol's events, the terminal's
// answers) reads.
#pragma once

#include <cstddef>

namespace control_sequence {

constexpr unsigned char esc = 0x1B;

// Parameter bytes (digits, ; : < = > ?) and intermediate bytes (space to /): a sequence goes on.
constexpr bool is_parameter_or_intermediate(unsigned char c) { return c >= 0x20 && c <= 0x3F; }

// A final byte (@ to ~): the sequence ends with it.
constexpr bool is_final(unsigned char c) { return c >= 0x40 && c <= 0x7E; }

// Kept of a sequence: parameters, the parts of each (its value and the sub-parameters after ':'),
// intermediate bytes. More are counted but not kept.
constexpr std::size_t max_parameters = 16;
constexpr std::size_t max_parts = 8;
constexpr std::size_t max_intermediates = 4;

// A number too large for any use reads as this: past every code point, mode number and screen
// size, and far from wrapping.
constexpr unsigned number_limit = 0x110000;

// One parameter: its value, then its sub-parameters, each with whether digits came (an empty
// one reads 0).
struct parameter {
    std::size_t parts = 0;  // 1 and the sub-parameters; 0 for a parameter that did not come
    unsigned value[max_parts] = {};
    bool given[max_parts] = {};
};

// The bytes between the introducer and the final byte, in the order ECMA-48 allows: a private
// marker, the parameters separated by ';', intermediate bytes.
struct parameters {
    unsigned char marker = 0;  // < = > or ? before the parameters; 0 for none
    std::size_t count = 0;     // 0 when no parameter byte came at all
    parameter list[max_parameters];
    bool sub_parameters = false;  // a ':' came, in any parameter
    std::size_t intermediate_count = 0;
    unsigned char intermediates[max_intermediates] = {};

    // Parameter i's value, and whether its digits came; 0 and false for one that did not.
    unsigned value(std::size_t i) const { return i < max_parameters ? list[i].value[0] : 0; }
    bool given(std::size_t i) const { return i < max_parameters && list[i].given[0]; }
    // Numbers and ';' alone: no marker, no sub-parameter, no intermediate.
    bool plain() const { return marker == 0 && intermediate_count == 0 && !sub_parameters; }
};

// Reads bytes[0..length) into out; false when they are in no order a sequence may have them (a
// marker after a parameter, a parameter after an intermediate).
bool parse(const unsigned char* bytes, std::size_t length, parameters* out);

}  // namespace control_sequence
