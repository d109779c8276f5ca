// The DOS calendar: validating times as int 21h 2Dh does, and converting a moment
// (hundredths of a second since 1980-01-01 00:00:00.00) to its fields and back.
#pragma once

#include <cstdint>

namespace dos_calendar {

struct moment_fields {
    int year, month, day, weekday;  // weekday 0 is Sunday
    int hour, minute, second, hundredths;
};

// The times int 21h 2Dh takes (its dates are pc_rules::valid_date).
bool valid_time(int hour, int minute, int second, int hundredths);

std::int64_t to_moment(int year, int month, int day, int hour, int minute, int second,
                       int hundredths);
moment_fields from_moment(std::int64_t moment);

// The registers of int 21h 2Ah and 2Ch for a moment.
void date_of(std::int64_t moment, std::uint16_t* year, std::uint8_t* month, std::uint8_t* day,
             std::uint8_t* weekday);
void time_of(std::int64_t moment, std::uint8_t* hour, std::uint8_t* minute, std::uint8_t* second,
             std::uint8_t* hundredths);

// The clock a front keeps: the moment it reports is some base moment plus an offset. These work
// out the offset that makes the reported clock show a new date or time (false: refused).
bool offset_for_date(std::int64_t now, int year, int month, int day, std::int64_t* offset);
bool offset_for_time(std::int64_t now, int hour, int minute, int second, int hundredths,
                     std::int64_t* offset);

// int 21h 2Bh and 2Dh on such a clock: 00h and the offset moved, or FFh and nothing changed.
std::uint8_t set_date(std::int64_t now, int year, int month, int day, std::int64_t* offset);
std::uint8_t set_time(std::int64_t now, int hour, int minute, int second, int hundredths,
                      std::int64_t* offset);

}  // namespace dos_calendar
