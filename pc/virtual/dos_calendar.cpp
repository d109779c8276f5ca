// Civil calendar arithmetic for the virtual PC's clock.
#include "pc/virtual/dos_calendar.h"

#include "pc/pc_rules.h"

namespace dos_calendar {

namespace {

// Turns dates and times into one count of hundredths of a second and back, with day numbers from
// 1970 as the step between. A clock change checks its input, splits the present moment into
// fields, swaps in the new date or time and moves the caller's offset by the difference. No clock
// state is kept here: the caller supplies the moment and owns the offset.
constexpr std::int64_t per_day = 24LL * 60 * 60 * 100;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t days_from_civil(int y, int m, int d) {
    // Years run from March, so that a leap day falls at the very end of its year: January 1980
    // counts in year 1979.
    y -= m <= 2;
    std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    std::int64_t yoe = y - era * 400;
    // Gives 0 for 1 March and 306 for 1 January, from (153 * 10 + 2) / 5.
    std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civil_from_days(std::int64_t z, int* year, int* month, int* day) {
    z += 719468;
    std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    std::int64_t doe = z - era * 146097;
    // Leap days come out before the division by 365. The last term holds an era's final day in
    // year 399: 146096 - 100 + 4 - 1 = 145999, where 146000 would give 400.
    std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    std::int64_t mp = (5 * doy + 2) / 153;
    int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    *year = static_cast<int>(yoe + era * 400 + (m <= 2));
    *month = m;
    *day = d;
}

// Comes to 3652: ten years of 365 days and the leap days of 1972 and 1976.
const std::int64_t epoch_days = days_from_civil(1980, 1, 1);

}  // namespace

bool valid_time(int hour, int minute, int second, int hundredths) {
    return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59 &&
           hundredths >= 0 && hundredths <= 99;
}

std::int64_t to_moment(int year, int month, int day, int hour, int minute, int second,
                       int hundredths) {
    std::int64_t days = days_from_civil(year, month, day) - epoch_days;
    return days * per_day + ((hour * 60LL + minute) * 60 + second) * 100 + hundredths;
}

moment_fields from_moment(std::int64_t moment) {
    std::int64_t days = moment / per_day;
    std::int64_t rest = moment % per_day;
    // Division truncates toward zero, so a moment before 1980 borrows a day: -1 becomes day -1
    // with rest 8639999, which is 1979-12-31 23:59:59.99.
    if (rest < 0) {
        rest += per_day;
        --days;
    }
    moment_fields f;
    civil_from_days(days + epoch_days, &f.year, &f.month, &f.day);
    std::int64_t unix_days = days + epoch_days;  // 1970-01-01 was a Thursday
    // The 7 keeps the sum positive before 1970, where the remainder can be as low as -6.
    f.weekday = static_cast<int>(((unix_days % 7) + 7 + 4) % 7);
    f.hundredths = static_cast<int>(rest % 100);
    rest /= 100;
    f.second = static_cast<int>(rest % 60);
    rest /= 60;
    f.minute = static_cast<int>(rest % 60);
    f.hour = static_cast<int>(rest / 60);
    return f;
}

bool offset_for_date(std::int64_t now, int year, int month, int day, std::int64_t* offset) {
    if (!pc_rules::valid_date(year, month, day)) return false;
    // The moment passed in already includes the old offset, so the difference is added to it:
    // going from the 1st to the 3rd adds 17280000 and keeps the time of day.
    moment_fields f = from_moment(now);
    *offset += to_moment(year, month, day, f.hour, f.minute, f.second, f.hundredths) - now;
    return true;
}

bool offset_for_time(std::int64_t now, int hour, int minute, int second, int hundredths,
                     std::int64_t* offset) {
    if (!valid_time(hour, minute, second, hundredths)) return false;
    moment_fields f = from_moment(now);
    *offset += to_moment(f.year, f.month, f.day, hour, minute, second, hundredths) - now;
    return true;
}

void date_of(std::int64_t moment, std::uint16_t* year, std::uint8_t* month, std::uint8_t* day,
             std::uint8_t* weekday) {
    moment_fields f = from_moment(moment);
    *year = static_cast<std::uint16_t>(f.year);
    *month = static_cast<std::uint8_t>(f.month);
    *day = static_cast<std::uint8_t>(f.day);
    *weekday = static_cast<std::uint8_t>(f.weekday);
}

void time_of(std::int64_t moment, std::uint8_t* hour, std::uint8_t* minute, std::uint8_t* second,
             std::uint8_t* hundredths) {
    moment_fields f = from_moment(moment);
    *hour = static_cast<std::uint8_t>(f.hour);
    *minute = static_cast<std::uint8_t>(f.minute);
    *second = static_cast<std::uint8_t>(f.second);
    *hundredths = static_cast<std::uint8_t>(f.hundredths);
}

std::uint8_t set_date(std::int64_t now, int year, int month, int day, std::int64_t* offset) {
    return offset_for_date(now, year, month, day, offset) ? 0x00 : 0xFF;
}

std::uint8_t set_time(std::int64_t now, int hour, int minute, int second, int hundredths,
                      std::int64_t* offset) {
    return offset_for_time(now, hour, minute, second, hundredths, offset) ? 0x00 : 0xFF;
}

}  // namespace dos_calendar
