// Code page 437, the PC's character set, to Unicode and back.
#pragma once

#include <cstdint>

// The glyph a PC shows for a byte: 00h a space, 01h-1Fh and 7Fh the PC's symbols, FFh U+00A0.
std::uint32_t cp437_to_unicode(std::uint8_t byte);
// The byte of a Unicode character, or -1 when code page 437 has none.
int unicode_to_cp437(std::uint32_t code_point);
// The UTF-8 form of a byte's glyph into out (at least 4 bytes); the number of bytes written.
int cp437_to_utf8(std::uint8_t byte, char* out);
