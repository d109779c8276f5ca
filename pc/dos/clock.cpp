// The DOS date and time (int 21h 2Ah-2Dh), which validate and answer 00h or FFh themselves, and
// the millisecond wait, timed by the timer chip so that it keeps its pace on any CPU.
#include "pc/dos/bios_calls.h"
#include "pc/pc.h"

namespace {

// Channel 0 of the 8253/8254 timer runs at 1 193 182 Hz from the divisor 65536 (the 18.2 Hz
// tick). Every PC BIOS sets it to mode 3, in which the count falls by 2 at each input clock and
// runs down twice per tick: two count units are one input clock.
const std::uint32_t count_units_per_ms = 2 * 1193182 / 1000;

// Latches and reads channel 0's count; interrupts wait so that nobody else's latch gets between
// the two bytes.
std::uint16_t timer_count() {
    std::uint32_t flags;
    asm volatile("pushfl\n\tpopl %0\n\tcli" : "=r"(flags));
    bios::port_out(0x43, 0x00);
    std::uint8_t low = bios::port_in(0x40);
    std::uint8_t high = bios::port_in(0x40);
    asm volatile("pushl %0\n\tpopfl" : : "r"(flags) : "cc");
    return static_cast<std::uint16_t>(high << 8 | low);
}

}  // namespace

void pc_get_date(std::uint16_t* year, std::uint8_t* month, std::uint8_t* day,
                 std::uint8_t* weekday) {
    bios::registers r{0x2A00, 0, 0, 0};
    bios::dos(r);
    *year = r.cx;
    *month = static_cast<std::uint8_t>(r.dx >> 8);
    *day = static_cast<std::uint8_t>(r.dx);
    *weekday = static_cast<std::uint8_t>(r.ax);
}

// Some DOS versions (DOSBox among them) take any year from 1980 on and any day up to 31 in any
// month; the toolkit promises DOS's own rule, so a date outside it is refused here first. Within
// 1980-2099 every fourth year is a leap year, 2000 included.
std::uint8_t pc_set_date(std::uint16_t year, std::uint8_t month, std::uint8_t day) {
    static const std::uint8_t month_days[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1980 || year > 2099 || month < 1 || month > 12 || day < 1 ||
        day > month_days[month - 1] || (month == 2 && day == 29 && year % 4 != 0)) {
        return 0xFF;
    }
    bios::registers r{0x2B00, 0, year, static_cast<std::uint16_t>(month << 8 | day)};
    bios::dos(r);
    return static_cast<std::uint8_t>(r.ax);
}

void pc_get_time(std::uint8_t* hour, std::uint8_t* minute, std::uint8_t* second,
                 std::uint8_t* hundredths) {
    bios::registers r{0x2C00, 0, 0, 0};
    bios::dos(r);
    *hour = static_cast<std::uint8_t>(r.cx >> 8);
    *minute = static_cast<std::uint8_t>(r.cx);
    *second = static_cast<std::uint8_t>(r.dx >> 8);
    *hundredths = static_cast<std::uint8_t>(r.dx);
}

std::uint8_t pc_set_time(std::uint8_t hour, std::uint8_t minute, std::uint8_t second,
                         std::uint8_t hundredths) {
    bios::registers r{0x2D00, 0, static_cast<std::uint16_t>(hour << 8 | minute),
                      static_cast<std::uint16_t>(second << 8 | hundredths)};
    bios::dos(r);
    return static_cast<std::uint8_t>(r.ax);
}

// The count wraps every 27 ms; polling far more often than that, each step's fall is the time
// that passed, whatever the speed of the loop.
void pc_wait_ms(std::uint16_t ms) {
    std::uint32_t needed = ms * count_units_per_ms;
    std::uint32_t passed = 0;
    std::uint16_t last = timer_count();
    while (passed < needed) {
        std::uint16_t now = timer_count();
        passed += static_cast<std::uint16_t>(last - now);
        last = now;
    }
}
