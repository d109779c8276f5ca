// How a code page 437 glyph is written in the terminal's character set: UTF-8 in a UTF-8 locale;
// elsewhere the locale's own 8-bit characters where it has them, the lines and shades from the
// DEC Special Graphics set, and a plain ASCII stand-in for the rest.
#pragma once

#include <cstdint>

#include "pc/terminal/charset.h"

namespace glyphs {

struct encoded {
    char bytes[4];
    int length;
    bool graphics;  // the bytes belong to the DEC Special Graphics set (ESC ( 0)
};

encoded encode(std::uint8_t byte, locale_charset::charset set);

}  // namespace glyphs
