// A terminal screen as a picture: every cell drawn with its glyph in the VGA font (pc/vga_font.h)
// in the colours the terminal took, the cursor where it stands, written as a PNG file.
#pragma once

#include <string>

#include "tests/support/terminal_screen.h"

enum class CursorLook { none, underline, block };

// Writes the picture; false with a reason on failure. A character that code page 437 has no
// glyph for is a hollow box, counted in *missing.
bool write_screen_png(const TerminalScreen& screen, CursorLook cursor, const std::string& path,
                      int* missing, std::string* why);
