// The code page 437 glyphs in each character set a terminal may use.
#include "pc/terminal/screen/glyphs.h"

#include <cstddef>

#include "pc/virtual/cp437_utf8.h"

namespace glyphs {

using locale_charset::charset;

namespace {

struct stand_in {
    std::uint16_t code_point;
    char ch;
};

// The DEC Special Graphics characters that draw the PC's glyphs. Double lines are drawn single:
// the set has no others.
// clang-format off
const stand_in dec_graphics_table[] = {
    {0x2591, 'a'}, {0x2592, 'a'}, {0x2593, 'a'},  // the shades: the checkerboard
    {0x2500, 'q'}, {0x2550, 'q'}, {0x2502, 'x'}, {0x2551, 'x'},
    {0x250C, 'l'}, {0x2552, 'l'}, {0x2553, 'l'}, {0x2554, 'l'},
    {0x2510, 'k'}, {0x2555, 'k'}, {0x2556, 'k'}, {0x2557, 'k'},
    {0x2514, 'm'}, {0x2558, 'm'}, {0x2559, 'm'}, {0x255A, 'm'},
    {0x2518, 'j'}, {0x255B, 'j'}, {0x255C, 'j'}, {0x255D, 'j'},
    {0x251C, 't'}, {0x255E, 't'}, {0x255F, 't'}, {0x2560, 't'},
    {0x2524, 'u'}, {0x2561, 'u'}, {0x2562, 'u'}, {0x2563, 'u'},
    {0x252C, 'w'}, {0x2564, 'w'}, {0x2565, 'w'}, {0x2566, 'w'},
    {0x2534, 'v'}, {0x2567, 'v'}, {0x2568, 'v'}, {0x2569, 'v'},
    {0x253C, 'n'}, {0x256A, 'n'}, {0x256B, 'n'}, {0x256C, 'n'},
    {0x00B0, 'f'}, {0x00B1, 'g'}, {0x00B7, '~'}, {0x2219, '~'},
    {0x2264, 'y'}, {0x2265, 'z'}, {0x03C0, '{'}, {0x00A3, '}'},
};

// 7-bit characters that come nearest to the other glyphs.
const stand_in ascii_table[] = {
    {0x00A0, ' '}, {0x2191, '^'}, {0x25B2, '^'}, {0x2193, 'v'}, {0x25BC, 'v'},
    {0x2192, '>'}, {0x25BA, '>'}, {0x2190, '<'}, {0x25C4, '<'}, {0x2194, '-'},
    {0x2195, '|'}, {0x2022, '*'}, {0x263C, '*'}, {0x263A, 'o'}, {0x263B, 'o'},
    {0x25CB, 'o'}, {0x25D8, 'o'}, {0x25D9, 'o'}, {0x2588, '#'}, {0x25A0, '#'},
    {0x25AC, '#'}, {0x2584, '_'}, {0x2580, '"'}, {0x258C, '|'}, {0x2590, '|'},
    {0x00AB, '<'}, {0x00BB, '>'}, {0x00A2, 'c'}, {0x00A5, 'Y'}, {0x03B1, 'a'},
    {0x00DF, 'B'}, {0x03A3, 'E'}, {0x03C3, 'o'}, {0x00B5, 'u'}, {0x03C4, 't'},
    {0x03A9, 'O'}, {0x03B4, 'd'}, {0x03B5, 'e'}, {0x2261, '='}, {0x2248, '~'},
    {0x00F7, '/'}, {0x221A, 'V'}, {0x00B2, '2'},
};
// clang-format on

template <std::size_t n>
char look_up(const stand_in (&table)[n], std::uint32_t cp) {
    for (const stand_in& entry : table) {
        if (entry.code_point == cp) return entry.ch;
    }
    return 0;
}

// The Latin-1 letters without their accents, from U+00C0.
const char plain_letters[] = "AAAAAAACEEEEIIIIDNOOOOOxOUUUUYPsaaaaaaaceeeeiiiidnooooo/ouuuuypy";

char ascii_stand_in(std::uint32_t cp) {
    if (cp >= 0x20 && cp < 0x7F) return static_cast<char>(cp);
    if (cp >= 0xC0 && cp <= 0xFF) return plain_letters[cp - 0xC0];
    char ch = look_up(ascii_table, cp);
    return ch ? ch : '?';
}

encoded one_byte(char ch, bool graphics) {
    encoded e{{ch, 0, 0, 0}, 1, graphics};
    return e;
}

}  // namespace

encoded encode(std::uint8_t byte, charset set) {
    if (set == charset::utf8) {
        encoded e{{0, 0, 0, 0}, 0, false};
        e.length = cp437_utf8::encode(byte, e.bytes);
        return e;
    }
    std::uint32_t cp = cp437_utf8::glyph(byte);
    if (cp >= 0x20 && cp < 0x7F) return one_byte(static_cast<char>(cp), false);
    // The locale's own character where its 8-bit set holds the glyph at the same place.
    bool eight_bit = cp >= 0xA0 && cp <= 0xFF &&
                     locale_charset::code_point_of(static_cast<std::uint8_t>(cp), set) == cp;
    if (eight_bit) return one_byte(static_cast<char>(cp), false);
    if (char g = look_up(dec_graphics_table, cp)) return one_byte(g, true);
    return one_byte(ascii_stand_in(cp), false);
}

}  // namespace glyphs
