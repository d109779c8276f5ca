// The mouse services through the installed driver (int 33h), once its vector has been found to
// lead somewhere: a PC without a driver leaves it empty or at an IRET, and calling it then would
// run whatever the vector points at. The driver draws its pointer into the text page, so it is let
// show only while the program waits in pc_wait_for_input, and taken off before the program runs
// on: the program never reads it back, and never has a write of its own undone when the driver
// puts back the cell it drew over.
#include "pc/dos/bios_calls.h"
#include "pc/pc.h"

namespace {

using machine::registers;

bool present = false;
// The program's count of shows and hides, as a driver keeps it; the driver's own stays at -1
// (hidden) but while the program waits.
std::int16_t counter = -1;
// What int 33h 03h answered at the last look of a wait for input.
std::uint16_t last_buttons;
std::int16_t last_x, last_y;

// The registers of the last call, in and out: one set for every call keeps each call small.
registers regs;

// One driver call on regs, none without a driver (regs then stay as they were put).
__attribute__((noinline)) void call() {
    if (present) bios::mouse(&regs);
}

// A call with AX and BX given in one argument (AX low), CX and DX 0.
__attribute__((noinline)) void call(std::uint32_t ax_bx) {
    regs =
        registers{static_cast<std::uint16_t>(ax_bx), static_cast<std::uint16_t>(ax_bx >> 16), 0, 0};
    call();
}

// A function that gives a position in CX and DX, and a word in BX.
__attribute__((noinline)) std::uint16_t position_call(std::uint32_t ax_bx, std::int16_t* x,
                                                      std::int16_t* y) {
    call(ax_bx);
    *x = static_cast<std::int16_t>(regs.cx);
    *y = static_cast<std::int16_t>(regs.dx);
    return regs.bx;
}

__attribute__((noinline)) void range_call(std::uint16_t function, std::int16_t a, std::int16_t b) {
    regs = registers{function, 0, static_cast<std::uint16_t>(a), static_cast<std::uint16_t>(b)};
    call();
}

// Around a wait: the pointer shows if the program's counter says so.
void show_while_waiting() {
    if (counter == 0) call(0x0001);
}

void hide_after_waiting() {
    if (counter == 0) call(0x0002);
}

}  // namespace

std::uint8_t pc_mouse_reset() {
    const std::uint32_t vector = bios::mouse_vector();
    present = vector != 0 && machine::far_peek(static_cast<std::uint16_t>(vector >> 16),
                                               static_cast<std::uint16_t>(vector)) != 0xCF;  // IRET
    counter = -1;
    call(0x0000);
    present = regs.ax == 0xFFFF;
    if (!present) return 0;
    // BX is the number of buttons; FFFFh and 0 are the older drivers' "two" and "not two". The
    // state the next wait compares with is left as it is: a first answer that differs from it
    // is one change too many, which a program finds to be no press and no button held.
    return regs.bx == 3 ? 3 : 2;
}

void pc_mouse_show() {
    if (counter < 0) ++counter;
}

void pc_mouse_hide() { --counter; }

std::uint8_t pc_mouse_state(std::int16_t* x, std::int16_t* y) {
    return static_cast<std::uint8_t>(position_call(0x0003, x, y));
}

void pc_mouse_set_position(std::int16_t x, std::int16_t y) { range_call(0x0004, x, y); }

std::uint16_t pc_mouse_presses(std::uint8_t button, std::int16_t* x, std::int16_t* y) {
    return position_call(0x0005 | static_cast<std::uint32_t>(button) << 16, x, y);
}

std::uint16_t pc_mouse_releases(std::uint8_t button, std::int16_t* x, std::int16_t* y) {
    return position_call(0x0006 | static_cast<std::uint32_t>(button) << 16, x, y);
}

void pc_mouse_limit_x(std::int16_t a, std::int16_t b) { range_call(0x0007, a, b); }

void pc_mouse_limit_y(std::int16_t a, std::int16_t b) { range_call(0x0008, a, b); }

// DOS has no wait for either: the two services are polled, the keyboard first.
std::uint8_t pc_wait_for_input() {
    show_while_waiting();
    std::uint8_t what;
    for (;;) {
        what = pc_input_key;
        if (pc_keystroke_waiting_ext()) break;
        std::int16_t x, y;
        const std::uint16_t buttons = position_call(0x0003, &x, &y);
        // Without a driver nothing answers, and nothing changes.
        what = pc_input_mouse;
        if (buttons != last_buttons || x != last_x || y != last_y) {
            last_buttons = buttons;
            last_x = x;
            last_y = y;
            break;
        }
    }
    hide_after_waiting();
    return what;
}
