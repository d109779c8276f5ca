// The millisecond wait, timed by the timer chip so that it keeps its pace on any CPU.
#include "pc/dos/bios_calls.h"
#include "pc/pc.h"

namespace {

// Channel 0 of the 8253/8254 timer runs at 1 193 182 Hz from the divisor 65536 (the 18.2 Hz
// tick). Every PC BIOS sets it to mode 3, in which the count falls by 2 at each input clock and
// runs down twice per tick: two count units are one input clock.
const std::uint32_t count_units_per_ms = 2 * 1193182 / 1000;

}  // namespace

// The count wraps every 27 ms; polling far more often than that, each step's fall is the time
// that passed, whatever the speed of the loop.
void pc_wait_ms(std::uint16_t ms) {
    std::uint32_t needed = ms * count_units_per_ms;
    std::uint32_t passed = 0;
    std::uint16_t last = machine::timer_count();
    while (passed < needed) {
        std::uint16_t now = machine::timer_count();
        passed += static_cast<std::uint16_t>(last - now);
        last = now;
    }
}
