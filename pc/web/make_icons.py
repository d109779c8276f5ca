#!/usr/bin/env python3
"""Makes the site's icons, icon-192.png and icon-512.png: the letter Z of the console font the
screen is drawn in, white on the VGA's blue, each of the font's dots a square of whole pixels.
Two colours, so a palette PNG of one bit a pixel: a few hundred bytes, for the page's size.
   make_icons.py FONT.psf.gz SITE_DIR"""
import gzip
import os
import struct
import sys
import zlib

# The one reader of the console font, which the font table of every picture is made with.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'cmake'))
from make_font_table import read_psf  # noqa: E402

SIZES = (192, 512)
PALETTE = bytes([0x00, 0x00, 0xAA, 0xFF, 0xFF, 0xFF])  # the VGA's blue, bright white
LETTER = "Z"
# The rows of the 8 x 16 glyph that hold the letter (its ink; the rest is the cell's spacing).
FIRST_ROW, ROWS = 2, 10


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + \
        struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def png(size, dots):
    """A size x size palette PNG; dots(x, y) is 1 where the letter is."""
    rows = bytearray()
    for y in range(size):
        rows.append(0)  # no filter: the rows repeat, which is what compresses
        line = 0
        for x in range(size):
            line = line << 1 | dots(x, y)
        rows += line.to_bytes(size // 8, "big")
    header = struct.pack(">IIBBBBB", size, size, 1, 3, 0, 0, 0)  # 1 bit a pixel, a palette
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"PLTE", PALETTE) \
        + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    with gzip.open(sys.argv[1]) as font_file:
        width, height, glyphs, table = read_psf(font_file.read())
    glyph = glyphs[table[LETTER]]
    for size in SIZES:
        # As large as leaves a margin of an eighth of the icon above and below.
        scale = size * 3 // 4 // ROWS
        left = (size - 8 * scale) // 2
        top = (size - ROWS * scale) // 2

        def dots(x, y):
            column, row = (x - left) // scale, (y - top) // scale
            if not (0 <= column < 8 and 0 <= row < ROWS):
                return 0
            return glyph[FIRST_ROW + row] >> (7 - column) & 1

        with open("%s/icon-%d.png" % (sys.argv[2], size), "wb") as out:
            out.write(png(size, dots))


main()
