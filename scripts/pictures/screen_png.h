// A terminal screen as a picture: every cell drawn with its glyph from a console font in the
// colours the terminal took, the cursor where it stands, written as a PNG file.
#pragma once

#include <string>
#include <vector>

#include "scripts/pictures/psf_font.h"
#include "tests/support/terminal_screen.h"

enum class CursorLook { none, underline, block };

// Writes the picture; false with a reason on failure. Each character is drawn from the first of
// the fonts (all of one cell size) that has it; one that none has is a hollow box, counted in
// *missing.
bool write_screen_png(const TerminalScreen& screen, const std::vector<PsfFont>& fonts,
                      CursorLook cursor, const std::string& path, int* missing, std::string* why);
