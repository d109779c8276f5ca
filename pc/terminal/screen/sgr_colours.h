// The colours: an attribute byte as SGR (the 16 ANSI colours, the VGA palette as 24-bit colour,
// the Linux console's eight with bold for bright, or a monochrome adapter's bold, underline and
// reverse; blink in all), and the cursor's colour as OSC 12.
#pragma once

#include <cstdint>
#include <string>

#include "pc/terminal/capabilities.h"
#include "pc/terminal/screen/renderer.h"

namespace renderer {

// Sends only the parts of the attribute that differ from the terminal's SGR state, and notes the
// new state.
void select_attr(std::string& out, terminal* term, std::uint8_t attr,
                 const terminal_capabilities::capabilities& caps);

// The cursor in the colour the PC would draw it in over a cell of this attribute, where the
// terminal takes a cursor colour.
void select_cursor_colour(std::string& out, terminal* term, std::uint8_t attr);

}  // namespace renderer
