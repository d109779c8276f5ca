// The console's key records as the PC's keystroke words and shift flags.
#include "pc/windows/console_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace console_keys;

// Feeds hand-made key records to words_of and compares the keystroke words it writes, then reads
// with shift_flags what the same state has gathered. Each table case starts from a fresh state, so
// the rows do not depend on one another. The release, repeat and flag tests pass one state through
// several calls, and in the flag test each expected value builds on the records before it, so
// their order matters.
struct key_case {
    const char* name;
    record r;
    // The high byte is the scan code and the low byte the character: 0x1E61 is scan code 1Eh with
    // 'a' (61h).
    std::uint16_t word;  // 0: none
};

constexpr std::uint32_t l_alt = left_alt_pressed, r_alt = right_alt_pressed,
                        l_ctrl = left_ctrl_pressed, r_ctrl = right_ctrl_pressed,
                        shift = shift_pressed, enhanced = enhanced_key;

// Leaves down and repeat at the record's defaults, which the table counts on for a single press; a
// test of a release or a repeat sets them afterwards.
record press(std::uint16_t vk, std::uint16_t scan, std::uint16_t ch, std::uint32_t state) {
    record r;
    r.virtual_key = vk;
    r.scan_code = scan;
    r.character = ch;
    r.control_state = state;
    return r;
}

// Rows that share a scan code differ by state: 48h gives 0x48E0 with enhanced, 0x4800 without it
// and 0x4838 when the keypad types '8'. Right Alt alone clears the character (0x2D00), but with
// left Ctrl, as AltGr, it keeps it (0x1040).
const key_case key_cases[] = {
    {"a", press(0x41, 0x1E, u'a', 0), 0x1E61},
    {"ShiftA", press(0x41, 0x1E, u'A', shift), 0x1E41},
    {"CtrlA", press(0x41, 0x1E, 0x01, l_ctrl), 0x1E01},
    {"AltX", press(0x58, 0x2D, u'x', l_alt), 0x2D00},
    {"RightAltX", press(0x58, 0x2D, u'x', r_alt), 0x2D00},
    {"Alt1", press(0x31, 0x02, u'1', l_alt), 0x7800},
    {"Enter", press(0x0D, 0x1C, u'\r', 0), 0x1C0D},
    {"RightCtrlEnter", press(0x0D, 0x1C, u'\n', r_ctrl), 0x1C0A},
    {"KeypadEnter", press(0x0D, 0x1C, u'\r', enhanced), 0xE00D},
    {"Esc", press(0x1B, 0x01, 0x1B, 0), 0x011B},
    {"Backspace", press(0x08, 0x0E, 0x08, 0), 0x0E08},
    {"Tab", press(0x09, 0x0F, u'\t', 0), 0x0F09},
    {"ShiftTab", press(0x09, 0x0F, u'\t', shift), 0x0F00},
    {"F1", press(0x70, 0x3B, 0, 0), 0x3B00},
    {"ShiftF1WithNumLock", press(0x70, 0x3B, 0, shift | num_lock_on), 0x5400},
    {"F11", press(0x7A, 0x57, 0, 0), 0x8500},
    {"UpOfTheCursorBlock", press(0x26, 0x48, 0, enhanced), 0x48E0},
    {"KeypadUpNumLockOff", press(0x26, 0x48, 0, 0), 0x4800},
    {"Keypad8NumLockOn", press(0x68, 0x48, u'8', num_lock_on), 0x4838},
    {"CtrlDeleteOfTheBlock", press(0x2E, 0x53, 0, l_ctrl | enhanced), 0x93E0},
    {"KeypadSlash", press(0x6F, 0x35, u'/', enhanced), 0xE02F},
    {"AltGrQGermanAt", press(0x51, 0x10, u'@', r_alt | l_ctrl), 0x1040},
    {"EAcuteOnTheQuoteKey", press(0xDE, 0x28, u'\u00e9', 0), 0x2882},
    {"ACharacterCodePage437LacksIsDropped", press(0x41, 0x1E, u'\u0101', 0), 0},
    {"DeadKeyTypesNothing", press(0xDE, 0x28, 0, 0), 0},
    {"PastedCharacterWithoutAKey", press(0, 0, u'\u00e9', 0), 0x0082},
    {"PastedAsciiWithoutAKey", press(0, 0, u'q', 0), 0x1071},
    {"AltWithAKeypadDigitWaitsForTheCode", press(0x61, 0x4F, 0, l_alt), 0},
    {"ShiftAloneGivesNothing", press(0x10, 0x2A, 0, shift), 0},
};

class ConsoleKeys : public ::testing::TestWithParam<key_case> {};

TEST_P(ConsoleKeys, GiveTheBiosWord) {
    const key_case& c = GetParam();
    state s;
    std::uint16_t words[most_words];
    std::size_t n = words_of(&s, c.r, words);
    if (c.word == 0) {
        EXPECT_EQ(n, 0u);
    } else {
        // Must stop the test on failure: words is uninitialised, so words[0] means something only
        // once a word was written.
        ASSERT_EQ(n, 1u);
        EXPECT_EQ(words[0], c.word);
    }
}

INSTANTIATE_TEST_SUITE_P(Records, ConsoleKeys, ::testing::ValuesIn(key_cases),
                         [](const ::testing::TestParamInfo<key_case>& info) {
                             // GoogleTest builds the test's name from this, so a new row needs a
                             // unique name of letters, digits or underscores.
                             return std::string(info.param.name);
                         });

TEST(ConsoleKeysReleases, AKeyLetGoTypesNothingButAltEndsACharacterCode) {
    state s;
    std::uint16_t words[most_words];
    record up = press(0x41, 0x1E, u'a', 0);
    up.down = false;
    EXPECT_EQ(words_of(&s, up, words), 0u);
    // Alt let go after 1, 3, 0 on the keypad: the console hands over the character, the BIOS
    // gives it with scan code 00h.
    record alt_up = press(0x12, 0x38, u'\u2591', 0);
    alt_up.down = false;
    ASSERT_EQ(words_of(&s, alt_up, words), 1u);
    // U+2591 is B0h in code page 437.
    EXPECT_EQ(words[0], 0x00B0);
}

TEST(ConsoleKeysRepeat, ARepeatCountTypesTheKeyAsOften) {
    state s;
    std::uint16_t words[most_words];
    record r = press(0x26, 0x48, 0, enhanced);
    r.repeat = 3;
    ASSERT_EQ(words_of(&s, r, words), 3u);
    EXPECT_EQ(words[2], 0x48E0);
    // More repeats than the array holds: the count stops at most_words.
    r.repeat = 1000;
    EXPECT_EQ(words_of(&s, r, words), most_words);
}

TEST(ConsoleKeysFlags, EachSideOfShiftCtrlAndAltAndTheLocks) {
    state s;
    std::uint16_t words[most_words];
    // The state bit is the same for both Shifts; the scan code tells them apart, 36h right and 2Ah
    // left.
    words_of(&s, press(0x10, 0x36, 0, shift), words);  // the right Shift
    EXPECT_EQ(shift_flags(s), 0x0001);
    words_of(&s, press(0x10, 0x2A, 0, shift), words);  // and the left one
    EXPECT_EQ(shift_flags(s), 0x0003);
    // Shift stays set in this release because the left one is still down, so only bit 0 may go.
    record right_up = press(0x10, 0x36, 0, shift);
    right_up.down = false;
    words_of(&s, right_up, words);
    EXPECT_EQ(shift_flags(s), 0x0002);
    // Right Ctrl and left Alt, Caps Lock on and held.
    words_of(&s, press(0x14, 0x3A, 0, r_ctrl | l_alt | caps_lock_on), words);
    // Ctrl, Alt, Caps Lock on, left Alt, right Ctrl and Caps Lock held, in that order; the left
    // Shift's 0x0002 is gone, as this record has no Shift.
    EXPECT_EQ(shift_flags(s), 0x0004 | 0x0008 | 0x0040 | 0x0200 | 0x0400 | 0x4000);
    // A record without Shift lets go of a Shift whose release went elsewhere.
    words_of(&s, press(0x41, 0x1E, u'a', num_lock_on | scroll_lock_on), words);
    // Caps Lock is no longer on, yet 0x4000 stays, since no release of its key has come.
    EXPECT_EQ(shift_flags(s), 0x0010 | 0x0020 | 0x4000);
    // Drops the held keys but keeps the locks that are on.
    forget_keys_held(&s);
    EXPECT_EQ(shift_flags(s), 0x0010 | 0x0020);
}

}  // namespace
