// The millisecond wait, timed by the timer chip so that it keeps its pace on any CPU.
#include "pc/dos/bios_calls.h"
#include "pc/pc.h"

namespace {

// Channel 0 of the 8253/8254 timer runs at 1 193 182 Hz from the divisor 65536 (the 18.2 Hz
// tick). Every PC BIOS sets it to mode 3, in which the count falls by 2 at each input clock and
// runs down twice per tick: two count units are one input clock, and the count can tell apart
// no more than 65536 units (27 ms).
const std::uint32_t count_units_per_ms = 2 * 1193182 / 1000;

// Where the last wait ended: the count then, the BIOS tick's low byte, and how far past its
// deadline it already was (polling ends a little after it).
std::uint16_t last_count;
std::uint8_t last_tick;
std::uint32_t late;
bool paced;

std::uint8_t bios_tick() { return machine::far_peek(0x40, 0x6C); }

}  // namespace

// Waits that follow one another end at deadlines a nominal wait apart, so that the drawing
// between them is taken out of the next wait and an animation takes its nominal time, not that
// plus its drawing. The count tells the time since the last wait only modulo 27 ms, so a wait
// whose BIOS tick has moved on by more than one since the last (110 ms at least) starts from now;
// drawing between the steps of an animation takes far less than 27 ms even at 286 speed.
// Polling far more often than the count wraps, each step's fall is the time that passed,
// whatever the speed of the loop.
void pc_wait_ms(std::uint16_t ms) {
    std::uint32_t needed = ms * count_units_per_ms;
    std::uint16_t now = machine::timer_count();
    if (paced && static_cast<std::uint8_t>(bios_tick() - last_tick) <= 1)
        late += static_cast<std::uint16_t>(last_count - now);
    else
        late = 0;
    // Behind by more than the count can tell: this wait starts afresh.
    if (late > 0xFFFF) late = 0;
    std::uint32_t passed = late;
    while (passed < needed) {
        std::uint16_t next = machine::timer_count();
        passed += static_cast<std::uint16_t>(now - next);
        now = next;
    }
    late = passed - needed;
    last_count = now;
    last_tick = bios_tick();
    paced = true;
}
