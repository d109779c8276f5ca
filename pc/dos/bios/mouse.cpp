// The mouse services through the installed driver (int 33h), once its vector has been found to
// lead somewhere: a PC without a driver leaves it empty or at an IRET, and calling it then would
// run whatever the vector points at.
#include "pc/dos/bios/mouse.h"

#include "pc/dos/bios_calls.h"
#include "pc/pc.h"

namespace {

using machine::registers;

bool present = false;
// The program's count of shows and hides, as the driver keeps it, and whether the driver's own
// is one lower because the pointer was taken off for drawing.
std::int16_t counter = -1;
bool taken_off = false;
// What int 33h 03h answered at the last look of a wait for input.
registers last;

// One driver call, none without a driver; r->ax holds the function.
__attribute__((noinline)) void call(registers* r) {
    if (present) bios::mouse(r);
}

__attribute__((noinline)) void call(std::uint16_t function) {
    if (present) bios::mouse_function(function);
}

// A function that gives a position in CX and DX, and a word in BX.
__attribute__((noinline)) std::uint16_t position_call(std::uint16_t function, std::uint16_t bx,
                                                      std::int16_t* x, std::int16_t* y) {
    registers r{function, bx, 0, 0};
    call(&r);
    *x = static_cast<std::int16_t>(r.cx);
    *y = static_cast<std::int16_t>(r.dx);
    return r.bx;
}

__attribute__((noinline)) void range_call(std::uint16_t function, std::int16_t a, std::int16_t b) {
    registers r{function, 0, static_cast<std::uint16_t>(a), static_cast<std::uint16_t>(b)};
    call(&r);
}

}  // namespace

namespace mouse_pointer {

void off_for_drawing() {
    if (counter != 0 || taken_off) return;
    call(0x0002);
    taken_off = true;
}

void back_on() {
    if (!taken_off) return;
    taken_off = false;
    call(0x0001);
}

}  // namespace mouse_pointer

std::uint8_t pc_mouse_reset() {
    const std::uint32_t vector = bios::mouse_vector();
    present = vector != 0 && machine::far_peek(static_cast<std::uint16_t>(vector >> 16),
                                               static_cast<std::uint16_t>(vector)) != 0xCF;  // IRET
    counter = -1;
    taken_off = false;
    registers r{0x0000, 0, 0, 0};
    call(&r);
    present = r.ax == 0xFFFF;
    if (!present) return 0;
    // BX is the number of buttons; FFFFh and 0 are the older drivers' "two" and "not two". The
    // state the next wait compares with is left as it is: a first answer that differs from it
    // is one change too many, which a program finds to be no press and no button held.
    return r.bx == 3 ? 3 : 2;
}

void pc_mouse_show() {
    if (counter == 0) return;
    ++counter;
    call(0x0001);
}

void pc_mouse_hide() {
    --counter;
    call(0x0002);
}

std::uint8_t pc_mouse_state(std::int16_t* x, std::int16_t* y) {
    return static_cast<std::uint8_t>(position_call(0x0003, 0, x, y));
}

void pc_mouse_set_position(std::int16_t x, std::int16_t y) { range_call(0x0004, x, y); }

std::uint16_t pc_mouse_presses(std::uint8_t button, std::int16_t* x, std::int16_t* y) {
    return position_call(0x0005, button, x, y);
}

std::uint16_t pc_mouse_releases(std::uint8_t button, std::int16_t* x, std::int16_t* y) {
    return position_call(0x0006, button, x, y);
}

void pc_mouse_limit_x(std::int16_t a, std::int16_t b) { range_call(0x0007, a, b); }

void pc_mouse_limit_y(std::int16_t a, std::int16_t b) { range_call(0x0008, a, b); }

// DOS has no wait for either: the two services are polled, the keyboard first.
std::uint8_t pc_wait_for_input() {
    mouse_pointer::back_on();
    for (;;) {
        if (pc_keystroke_waiting_ext()) return pc_input_key;
        registers now{0x0003, 0, 0, 0};
        call(&now);
        // Without a driver nothing answers, and nothing changes.
        if (now.bx != last.bx || now.cx != last.cx || now.dx != last.dx) {
            last = now;
            return pc_input_mouse;
        }
    }
}
