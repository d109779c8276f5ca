// The locale's character set: what the terminal reads from the program and sends for the keys
// typed. Both ways of the terminal host need it, the keys coming in and the glyphs going out.
#pragma once

#include <cstdint>

namespace locale_charset {

enum class charset : std::uint8_t {
    utf8,
    latin1,  // ISO-8859-1
    latin9,  // ISO-8859-15: Latin-1 with eight places given to other letters and the euro
    ascii,   // 7-bit bytes only (the C locale)
};

// The character set that the locale's codeset name (nl_langinfo(CODESET)) stands for.
charset of_codeset(const char* codeset);

// The character set that a locale's name (language_TERRITORY.codeset@modifier) tells, so that
// the locale's data need not be loaded to learn it: C and POSIX (and no name) are ASCII, a
// name with a codeset is that codeset. False for a name without one (de_DE), whose codeset
// only the locale's data know.
bool of_locale_name(const char* name, charset* set);

// The Unicode character that a byte from 80h up stands for in an 8-bit set; 0 for none (in
// ASCII, and in UTF-8, where such a byte is part of a sequence).
std::uint32_t code_point_of(std::uint8_t byte, charset set);

}  // namespace locale_charset
