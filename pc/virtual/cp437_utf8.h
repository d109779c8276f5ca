// Code page 437, the PC's character set, and Unicode's UTF-8, both ways: the glyph of a byte as
// Unicode and as the UTF-8 a terminal is sent, and the byte of a character typed (on a terminal,
// in a browser).
#pragma once

#include <cstddef>
#include <cstdint>

namespace cp437_utf8 {

// The glyph a PC shows for a byte: 00h a space, 01h-1Fh and 7Fh the PC's symbols, FFh U+00A0.
std::uint32_t glyph(std::uint8_t byte);

// The byte of a Unicode character, or -1 when code page 437 has none.
int byte_of(std::uint32_t code_point);

// The UTF-8 form of a byte's glyph into out (at least 4 bytes); the number of bytes written.
int encode(std::uint8_t byte, char* out);

// The length of the UTF-8 sequence that a lead byte begins (2 to 4), 0 for a byte that begins
// none (ASCII, a continuation byte, or one that no valid sequence starts with).
int sequence_length(unsigned char lead);

// Whether byte may follow the first length bytes of a sequence: only a continuation byte, and
// for the second byte only those that leave no overlong form, surrogate or code point above
// U+10FFFF.
bool continues(const unsigned char* so_far, std::size_t length, unsigned char byte);

// The code point of a whole sequence, as checked by sequence_length and continues.
std::uint32_t decode(const unsigned char* bytes, std::size_t length);

}  // namespace cp437_utf8
