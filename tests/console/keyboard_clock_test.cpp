// Keyboard status, the extended key reader and the DOS clock, on the fake front.
#include <gtest/gtest.h>

#include "console/console.h"
#include "pc/fake/fake_pc.h"
#include "tests/console/toolkit_state.h"

namespace {

class KeyboardClock : public ::testing::Test {
  protected:
    void SetUp() override { power_on_toolkit(); }
};

constexpr u16 word_a = 0x1E61;
constexpr u16 word_z = 0x2C7A;

TEST_F(KeyboardClock, KeyReadyIsBlindToThePushBackSlot) {
    unread_key('k');
    EXPECT_EQ(key_ready(), 0);
    EXPECT_EQ(key_ready_ext(), 0);
    EXPECT_EQ(read_key(), 'k');  // although a read returns at once
}

TEST_F(KeyboardClock, KeyReadyLeavesTheKeystrokeInTheBuffer) {
    fake_pc::type_key(word_a);
    EXPECT_EQ(key_ready(), 1);
    EXPECT_EQ(key_ready_ext(), 1);
    EXPECT_EQ(read_key(), 0x0061);
    EXPECT_EQ(key_ready(), 0);
}

// A key only the extended service knows is invisible to the standard test, which also takes it
// out of the buffer, as the BIOS does.
TEST_F(KeyboardClock, StandardTestSkipsExtendedOnlyKeys) {
    fake_pc::type_key(0x8500);  // F11
    EXPECT_EQ(key_ready_ext(), 1);
    EXPECT_EQ(key_ready(), 0);
    EXPECT_EQ(key_ready_ext(), 0);
}

struct KeyWord {
    const char* name;
    u16 word;
    u16 standard;  // what read_key gives; 0: skipped, the next keystroke comes instead
    u16 extended;  // what read_key_ext gives
};

const KeyWord key_words[] = {
    {"grey Up", 0x48E0, 0x4800, 0x00E0},
    {"keypad Up", 0x4800, 0x4800, 0x4800},
    {"grey Home", 0x47E0, 0x4700, 0x00E0},
    {"grey Delete", 0x53E0, 0x5300, 0x00E0},
    {"keypad Enter", 0xE00D, 0x000D, 0x000D},
    {"keypad slash", 0xE02F, 0x002F, 0x002F},
    {"a", word_a, 0x0061, 0x0061},
    {"Alt-X", 0x2D00, 0x2D00, 0x2D00},
    {"F11", 0x8500, 0, 0x8500},
    {"F12", 0x8600, 0, 0x8600},
};

TEST_F(KeyboardClock, ExtendedAndStandardReadersAgainstTheSameWords) {
    for (const KeyWord& k : key_words) {
        SCOPED_TRACE(k.name);
        fake_pc::reset();
        fake_pc::type_key(k.word);
        EXPECT_EQ(read_key_ext(), k.extended);

        fake_pc::reset();
        fake_pc::type_key(k.word);
        fake_pc::type_key(word_z);
        EXPECT_EQ(read_key(), k.standard != 0 ? k.standard : 0x007A);
    }
}

TEST_F(KeyboardClock, ReadKeyExtSharesThePushBackSlot) {
    fake_pc::type_key(word_a);
    fake_pc::type_key(word_z);
    unread_key(0x4D00);
    EXPECT_EQ(read_key_ext(), 0x4D00);
    EXPECT_NE(key_slot_empty, 0);
    EXPECT_EQ(fake_pc::keys_waiting(), 2u);
    EXPECT_EQ(read_key_ext(), 0x0061);
    EXPECT_EQ(read_key(), 0x007A);

    unread_key(0);  // a pushed-back 0 is a key like any other
    EXPECT_EQ(read_key_ext(), 0);
    EXPECT_THROW(read_key_ext(), fake_pc::keyboard_empty);
}

TEST_F(KeyboardClock, BothShiftReadersGiveTheSameFlags) {
    const u8 flags[] = {0x00,           0x40 /* Caps Lock */, 0x44 /* Caps Lock, Ctrl */,
                        0x08 /* Alt */, 0x80 /* Insert */,    0xFF};
    for (u8 f : flags) {
        SCOPED_TRACE(f);
        fake_pc::set_shift_flags(f);
        fake_pc::set_extended_shift_flags(0x05);  // left Ctrl and left Alt: not passed on
        EXPECT_EQ(shift_state(), f);
        EXPECT_EQ(shift_state_ext(), shift_state());
    }
}

struct Date {
    i16 year, month, day;
};

void expect_date(i16 year, i16 month, i16 day, i16 weekday) {
    i16 y = -1, m = -1, d = -1, w = -1;
    get_date(&y, &m, &d, &w);
    EXPECT_EQ(y, year);
    EXPECT_EQ(m, month);
    EXPECT_EQ(d, day);
    EXPECT_EQ(w, weekday);
}

void expect_time(i16 hour, i16 minute, i16 second, i16 hundredths) {
    i16 h = -1, m = -1, s = -1, c = -1;
    get_time(&h, &m, &s, &c);
    EXPECT_EQ(h, hour);
    EXPECT_EQ(m, minute);
    EXPECT_EQ(s, second);
    EXPECT_EQ(c, hundredths);
}

TEST_F(KeyboardClock, PowerOnDateIsASaturday) { expect_date(2000, 1, 1, 6); }

TEST_F(KeyboardClock, AcceptedDatesAndTheirWeekdays) {
    struct Case {
        Date date;
        i16 weekday;
    };
    const Case cases[] = {
        {{2000, 1, 2}, 0},    // Sunday
        {{2000, 2, 29}, 2},   // 2000 is a leap year by the 400-year rule
        {{2024, 2, 29}, 4},   //
        {{1980, 1, 1}, 2},    // first day DOS knows
        {{2099, 12, 31}, 4},  // last day DOS knows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.date.year << "-" << c.date.month << "-" << c.date.day);
        set_date(c.date.year, c.date.month, c.date.day);
        expect_date(c.date.year, c.date.month, c.date.day, c.weekday);
    }
}

TEST_F(KeyboardClock, RefusedDatesChangeNothing) {
    const Date refused[] = {
        {2000, 13, 1}, {2000, 0, 1}, {2000, 2, 30},  {2001, 2, 29}, {2023, 4, 31},
        {2000, 1, 0},  {2100, 1, 1}, {1979, 12, 31}, {-1, 1, 1},
    };
    fake_pc::set_clock(2010, 6, 15, 8, 30, 0, 0);
    for (const Date& d : refused) {
        SCOPED_TRACE(testing::Message() << d.year << "-" << d.month << "-" << d.day);
        set_date(d.year, d.month, d.day);
        expect_date(2010, 6, 15, 2);
        expect_time(8, 30, 0, 0);
    }
}

// Only the low bytes of the month and the day reach DOS.
TEST_F(KeyboardClock, SetDatePassesTheLowBytesOfMonthAndDay) {
    set_date(2000, 0x0103, 0x0105);
    expect_date(2000, 3, 5, 0);
}

TEST_F(KeyboardClock, SetTimeClearsTheHundredthsAndKeepsTheDate) {
    fake_pc::set_clock(2000, 1, 1, 10, 20, 30, 57);
    set_time(13, 5, 0);
    expect_time(13, 5, 0, 0);
    expect_date(2000, 1, 1, 6);
}

TEST_F(KeyboardClock, RefusedTimesChangeNothing) {
    struct Time {
        i16 hour, minute, second;
    };
    const Time refused[] = {{24, 0, 0}, {0, 60, 0}, {0, 0, 60}, {-1, 0, 0}, {0x0118, 0, 0}};
    fake_pc::set_clock(2000, 1, 1, 10, 20, 30, 57);
    for (const Time& t : refused) {
        SCOPED_TRACE(testing::Message() << t.hour << ":" << t.minute << ":" << t.second);
        set_time(t.hour, t.minute, t.second);
        expect_time(10, 20, 30, 57);
    }
}

}  // namespace
