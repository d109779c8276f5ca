// How a code page 437 glyph is written in the terminal's character set: UTF-8 in a UTF-8 locale;
// elsewhere the locale's own 8-bit characters where it has them, the lines and shades from the
// DEC Special Graphics set, and a plain ASCII stand-in for the rest.
#pragma once

#include <cstdint>

namespace glyphs {

enum class charset : std::uint8_t {
    utf8,
    latin1,  // ISO-8859-1
    latin9,  // ISO-8859-15: Latin-1 with eight places given to other letters and the euro
    ascii,   // 7-bit bytes only (the C locale)
};

// The character set that the locale's codeset name (nl_langinfo(CODESET)) stands for.
charset charset_of_codeset(const char* codeset);

// The character set that a locale's name (language_TERRITORY.codeset@modifier) tells, so that
// the locale's data need not be loaded to learn it: C and POSIX (and no name) are ASCII, a
// name with a codeset is that codeset. False for a name without one (de_DE), whose codeset
// only the locale's data know.
bool charset_of_locale_name(const char* name, charset* set);

struct encoded {
    char bytes[4];
    int length;
    bool graphics;  // the bytes belong to the DEC Special Graphics set (ESC ( 0)
};

encoded encode(std::uint8_t byte, charset set);

// The Unicode character that a byte from 80h up stands for in an 8-bit set; 0 for none (in
// ASCII, and in UTF-8, where such a byte is part of a sequence).
std::uint32_t code_point_of(std::uint8_t byte, charset set);

}  // namespace glyphs
