// The DOS front's share of the mouse pointer with the screen routines: the driver draws its
// pointer into the text page, so it is taken off before the program's first screen access and
// put back when the program next waits for input. A program thus never reads the pointer back,
// and never has a write of its own undone by the driver's restore of the cell under it.
#pragma once

namespace mouse_pointer {

// Before a read or write of the text page.
void off_for_drawing();
// Before a wait for a key or for the mouse.
void back_on();

}  // namespace mouse_pointer
