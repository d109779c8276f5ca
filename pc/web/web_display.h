// The display adapter's page as the canvas shows it: the cells that changed since the last
// present are painted (cell_painter) and handed to the page, and the two blink phases of the
// VGA, the cursor's and the characters', repaint what blinks.
#pragma once

#include "pc/virtual/shown_frame.h"

namespace web_display {

// Paints the cells of the frame that differ from what was painted and the cursor where it is
// now, and presents the rows painted.
void show(const shown_frame::frame& frame);

// A blink phase changed: the cursor's lines and the blinking characters are painted as the
// phases say (on: shown) and presented.
void blink(bool cursor_on, bool characters_on);

}  // namespace web_display
