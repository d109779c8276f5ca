#!/usr/bin/env python3
"""Makes vga_font.cpp (pc/vga_font.h), the VGA's code page 437 font, from a Debian console font (PSF 1 or 2,
gzip-compressed) with a Unicode table: each of the 256 bytes gets the glyph that the font's table
names for the character code page 437 shows there, so that a font in another order serves too.
   make_font_table.py FONT.psf.gz OUTPUT.cpp"""
import gzip
import struct
import sys

# What the PC shows for the control bytes and 7Fh; the rest is Python's own code page 437.
SYMBOLS = "\u0020\u263a\u263b\u2665\u2666\u2663\u2660\u2022\u25d8\u25cb\u25d9\u2642\u2640\u266a" \
          "\u266b\u263c\u25ba\u25c4\u2195\u203c\u00b6\u00a7\u25ac\u21a8\u2191\u2193\u2192\u2190" \
          "\u221f\u2194\u25b2\u25bc"


def cp437_character(byte):
    if byte < 0x20:
        return SYMBOLS[byte]
    if byte == 0x7F:
        return "\u2302"
    return bytes([byte]).decode("cp437")


def read_psf(data):
    """(width, height, glyph bytes list, {character: glyph index})"""
    table = {}
    if data[:2] == b"\x36\x04":
        mode, height = data[2], data[3]
        count = 512 if mode & 1 else 256
        glyphs = [data[4 + i * height:4 + (i + 1) * height] for i in range(count)]
        if not mode & 2:
            sys.exit("the font has no Unicode table")
        offset, index = 4 + count * height, 0
        while offset + 1 < len(data) and index < count:
            (value,) = struct.unpack_from("<H", data, offset)
            offset += 2
            if value == 0xFFFF:
                index += 1
            elif value != 0xFFFE:
                table.setdefault(chr(value), index)
        return 8, height, glyphs, table
    magic, _, header, flags, count, size, height, width = struct.unpack_from("<8I", data, 0)
    if magic != 0x864AB572:
        sys.exit("not a PSF font")
    if not flags & 1:
        sys.exit("the font has no Unicode table")
    glyphs = [data[header + i * size:header + (i + 1) * size] for i in range(count)]
    offset, index = header + count * size, 0
    while offset < len(data) and index < count:
        lead = data[offset]
        if lead == 0xFF:
            index, offset = index + 1, offset + 1
        elif lead == 0xFE:
            offset += 1
        else:
            length = 1 if lead < 0x80 else 2 if lead < 0xE0 else 3 if lead < 0xF0 else 4
            table.setdefault(data[offset:offset + length].decode("utf-8"), index)
            offset += length
    return width, height, glyphs, table


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    with gzip.open(sys.argv[1]) as font_file:
        width, height, glyphs, table = read_psf(font_file.read())
    if width != 8 or height != 16:
        sys.exit("the font is %dx%d, not 8x16" % (width, height))
    missing = [b for b in range(1, 256) if cp437_character(b) not in table]
    if missing:
        sys.exit("the font lacks bytes " + " ".join("%02X" % b for b in missing))
    rows = []
    for byte in range(256):
        glyph = bytes(16) if byte == 0 else glyphs[table[cp437_character(byte)]]
        rows.append("    " + ", ".join("0x%02X" % b for b in glyph) + ",  // %02Xh" % byte)
    with open(sys.argv[2], "w") as out:
        out.write("// Made by cmake/make_font_table.py from %s.\n"
                  % sys.argv[1].rsplit("/", 1)[-1])
        out.write('#include "pc/vga_font.h"\n\nconst std::uint8_t vga_font[256 * 16] = {\n')
        out.write("\n".join(rows) + "\n};\n")


if __name__ == "__main__":
    main()
