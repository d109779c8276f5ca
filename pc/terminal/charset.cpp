// Codeset names and the two 8-bit sets a terminal may use besides UTF-8.
#include "pc/terminal/charset.h"

#include <cstddef>
#include <cstring>

namespace locale_charset {

namespace {

// Codeset names are matched without regard to ASCII case, hyphens or underscores, and one that
// matches nothing counts as ascii. A locale name is first cut down to its codeset part, which then
// goes through the same matching. Bytes of the 8-bit sets become Unicode by their own value,
// except for the few places latin9 changes.
bool same_name(const char* a, const char* b) {
    // Codeset names come as ISO-8859-1, ISO8859-1, iso88591, UTF-8, utf8 ...
    for (;;) {
        while (*a == '-' || *a == '_') ++a;
        while (*b == '-' || *b == '_') ++b;
        char ca = *a >= 'a' && *a <= 'z' ? static_cast<char>(*a - 32) : *a;
        char cb = *b >= 'a' && *b <= 'z' ? static_cast<char>(*b - 32) : *b;
        if (ca != cb) return false;
        if (ca == 0) return true;
        ++a;
        ++b;
    }
}

}  // namespace

charset of_codeset(const char* codeset) {
    if (codeset == nullptr) return charset::ascii;
    if (same_name(codeset, "UTF-8") || same_name(codeset, "UTF8")) return charset::utf8;
    if (same_name(codeset, "ISO-8859-1") || same_name(codeset, "ISO8859-1") ||
        same_name(codeset, "LATIN1"))
        return charset::latin1;
    if (same_name(codeset, "ISO-8859-15") || same_name(codeset, "ISO8859-15") ||
        same_name(codeset, "LATIN9"))
        return charset::latin9;
    return charset::ascii;
}

bool of_locale_name(const char* name, charset* set) {
    if (name == nullptr || *name == 0 || std::strcmp(name, "C") == 0 ||
        std::strcmp(name, "POSIX") == 0) {
        *set = charset::ascii;
        return true;
    }
    const char* dot = std::strchr(name, '.');
    if (dot == nullptr) return false;
    char codeset[32];
    // In de_DE.ISO-8859-15@euro this counts the 11 characters between the dot and the modifier.
    std::size_t length = std::strcspn(dot + 1, "@");
    // At most 31 characters fit beside the terminating zero; an empty or longer codeset fails and
    // leaves *set unwritten.
    if (length == 0 || length >= sizeof codeset) return false;
    std::memcpy(codeset, dot + 1, length);
    codeset[length] = 0;
    *set = of_codeset(codeset);
    return true;
}

std::uint32_t code_point_of(std::uint8_t byte, charset set) {
    if (byte < 0x80 || set == charset::utf8 || set == charset::ascii) return 0;
    if (set == charset::latin9) {
        // The places in which ISO-8859-15 holds other characters than ISO-8859-1.
        static const std::uint16_t replaced[][2] = {
            {0xA4, 0x20AC}, {0xA6, 0x0160}, {0xA8, 0x0161}, {0xB4, 0x017D},
            {0xB8, 0x017E}, {0xBC, 0x0152}, {0xBD, 0x0153}, {0xBE, 0x0178},
        };
        for (const auto& r : replaced) {
            if (r[0] == byte) return r[1];
        }
    }
    // A4h in latin1 gives U+00A4 here, while in latin9 the table has already returned U+20AC.
    return byte < 0xA0 ? 0 : byte;  // 80h-9Fh are control codes in both sets
}

}  // namespace locale_charset
