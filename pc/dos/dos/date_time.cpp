// The DOS date and time (int 21h 2Ah-2Dh), which validate and answer 00h or FFh themselves.
#include "pc/dos/bios_calls.h"
#include "pc/pc.h"
#include "pc/pc_rules.h"

void pc_get_date(std::uint16_t* year, std::uint8_t* month, std::uint8_t* day,
                 std::uint8_t* weekday) {
    machine::registers r{0x2A00, 0, 0, 0};
    dos::call(r);
    *year = r.cx;
    *month = static_cast<std::uint8_t>(r.dx >> 8);
    *day = static_cast<std::uint8_t>(r.dx);
    *weekday = static_cast<std::uint8_t>(r.ax);
}

// Some DOS versions (DOSBox among them) take any year from 1980 on and any day up to 31 in any
// month; the toolkit promises DOS's own rule, so a date outside it is refused here first.
std::uint8_t pc_set_date(std::uint16_t year, std::uint8_t month, std::uint8_t day) {
    if (!pc_rules::valid_date(year, month, day)) return 0xFF;
    machine::registers r{0x2B00, 0, year, static_cast<std::uint16_t>(month << 8 | day)};
    dos::call(r);
    return static_cast<std::uint8_t>(r.ax);
}

void pc_get_time(std::uint8_t* hour, std::uint8_t* minute, std::uint8_t* second,
                 std::uint8_t* hundredths) {
    machine::registers r{0x2C00, 0, 0, 0};
    dos::call(r);
    *hour = static_cast<std::uint8_t>(r.cx >> 8);
    *minute = static_cast<std::uint8_t>(r.cx);
    *second = static_cast<std::uint8_t>(r.dx >> 8);
    *hundredths = static_cast<std::uint8_t>(r.dx);
}

std::uint8_t pc_set_time(std::uint8_t hour, std::uint8_t minute, std::uint8_t second,
                         std::uint8_t hundredths) {
    machine::registers r{0x2D00, 0, static_cast<std::uint16_t>(hour << 8 | minute),
                         static_cast<std::uint16_t>(second << 8 | hundredths)};
    dos::call(r);
    return static_cast<std::uint8_t>(r.ax);
}
