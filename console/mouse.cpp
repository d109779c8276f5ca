// The mouse routines: the driver's services in text cells instead of its virtual units.
#include "console/console.h"
#include "pc/pc.h"

namespace {

// A shift turns a position in the driver's units into its cell, in place.
void to_cells(i16* x, i16* y) {
    *x = static_cast<i16>(*x >> pc_rules::mouse_cell_shift);
    *y = static_cast<i16>(*y >> pc_rules::mouse_cell_shift);
}

std::int16_t to_units(i16 cell) { return static_cast<std::int16_t>(cell * pc_rules::mouse_cell); }
// The last unit of a cell, so that a range's right or bottom cell is wholly inside it.
std::int16_t to_last_unit(i16 cell) {
    return static_cast<std::int16_t>(cell * pc_rules::mouse_cell + pc_rules::mouse_cell - 1);
}

}  // namespace

i16 reset_mouse() { return pc_mouse_reset(); }

void show_mouse() { pc_mouse_show(); }

void hide_mouse() { pc_mouse_hide(); }

i16 mouse_state(i16* x, i16* y) {
    const i16 buttons = pc_mouse_state(x, y);
    to_cells(x, y);
    return buttons;
}

void set_mouse(i16 x, i16 y) { pc_mouse_set_position(to_units(x), to_units(y)); }

i16 mouse_presses(i16 button, i16* x, i16* y) {
    const i16 n = static_cast<i16>(pc_mouse_presses(static_cast<std::uint8_t>(button), x, y));
    to_cells(x, y);
    return n;
}

i16 mouse_releases(i16 button, i16* x, i16* y) {
    const i16 n = static_cast<i16>(pc_mouse_releases(static_cast<std::uint8_t>(button), x, y));
    to_cells(x, y);
    return n;
}

void limit_mouse(i16 left, i16 top, i16 right, i16 bottom) {
    pc_mouse_limit_x(to_units(left), to_last_unit(right));
    pc_mouse_limit_y(to_units(top), to_last_unit(bottom));
}

// The toolkit's answers are the PC's own (input_key is pc_input_key, input_mouse
// pc_input_mouse).
i16 wait_input() {
    if (key_slot_empty == 0) return input_key;
    return pc_wait_for_input();
}
