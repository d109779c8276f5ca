// The shift and lock state that the kitty keyboard protocol's events leave, fed through the key
// decoder as a terminal sends them.
#include "pc/terminal/keys/kitty_shift_flags.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "pc/terminal/keys/key_decoder.h"
#include "tests/pc/terminal/keys/decoded.h"

namespace {

// Events fed in order into one decoder, each followed by the flags it leaves.
struct step {
    std::string bytes;
    std::uint16_t flags;
};

void expect_flags(const std::vector<step>& steps) {
    key_decoder::state d;
    d.kitty_keyboard = true;
    std::uint16_t out[16];
    for (const step& s : steps) {
        SCOPED_TRACE(::testing::PrintToString(s.bytes));
        key_decoder::feed(&d, reinterpret_cast<const unsigned char*>(s.bytes.data()),
                          s.bytes.size(), out, 16);
        EXPECT_EQ(key_decoder::shift_flags(&d), s.flags)
            << std::hex << key_decoder::shift_flags(&d);
    }
}

TEST(KittyShiftFlags, EachModifierKeyHeldSetsItsSideAndItsKind) {
    const struct {
        const char* press;
        const char* release;
        std::uint16_t held;
    } keys[] = {
        {CSI "57441;2u", CSI "57441;1:3u", 0x0002},  // left Shift
        {CSI "57447;2u", CSI "57447;1:3u", 0x0001},  // right Shift
        {CSI "57442;5u", CSI "57442;1:3u", 0x0104},  // left Ctrl
        {CSI "57448;5u", CSI "57448;1:3u", 0x0404},  // right Ctrl
        {CSI "57443;3u", CSI "57443;1:3u", 0x0208},  // left Alt
        {CSI "57449;3u", CSI "57449;1:3u", 0x0808},  // right Alt
        // Terminals that report the modifiers as they were before the event.
        {CSI "57441u", CSI "57441;2:3u", 0x0002},
        {CSI "57449u", CSI "57449;3:3u", 0x0808},
        {CSI "57444;9u", CSI "57444;1:3u", 0x0000},  // Super: no flag of the PC's
        // Meta, as foot names the Alt key pressed after Shift: the PC's Alt.
        {CSI "57446;33u", CSI "57446;1:3u", 0x0208},
        {CSI "57452;33u", CSI "57452;1:3u", 0x0808},
    };
    for (const auto& k : keys) expect_flags({{k.press, k.held}, {k.release, 0}});
}

TEST(KittyShiftFlags, BothSidesAndTheModifiersOfOtherKeys) {
    expect_flags({
        {CSI "57441;2u", 0x0002},
        {CSI "57447;2u", 0x0003},
        {CSI "57441;2:3u", 0x0001},  // right Shift still held
        {CSI "97;2u", 0x0001},
        {CSI "57447;1:3u", 0x0000},
        {CSI "57442;5u", 0x0104},
        {CSI "57449;7u", 0x090C},  // right Alt with left Ctrl
        {CSI "1;7A", 0x090C},      // a key with both
        {CSI "57442;3:3u", 0x0808},
        {CSI "57449;1:3u", 0x0000},
    });
    expect_flags({
        {CSI "97;2u", 0x0002},  // Shift held, no event said which: the left one
        {CSI "97;5u", 0x0104},
        {CSI "5;3~", 0x0208},
        {CSI "57441;2u", 0x0002},
        {CSI "97u", 0x0000},  // a release never seen (the window left): mended
    });
}

TEST(KittyShiftFlags, ShiftThenAltAsFootSendsIt) {
    expect_flags({
        {CSI "57441;2u", 0x0002},
        {CSI "57446;2:1u", 0x020A},  // Alt_L with Shift held comes as left Meta
        {CSI "97;34u", 0x020A},      // and the keys after it carry Shift and Meta
        {CSI "57446;34:3u", 0x0002},
        {CSI "57441;2:3u", 0x0000},
    });
}

TEST(KittyShiftFlags, LocksFollowTheirKeysAndEveryEvent) {
    expect_flags({
        {CSI "57358u", 0x4040},       // Caps Lock pressed: on, and held
        {CSI "57358;65:2u", 0x4040},  // repeats do not toggle
        {CSI "57358;65:3u", 0x0040},
        {CSI "97;65u", 0x0040},
        {CSI "57358;65u", 0x4000},  // pressed again: off
        {CSI "57358;1:3u", 0x0000},
        {CSI "97;65:3u", 0x0040},  // a release tells the state too
        {CSI "1;1A", 0x0000},
        {CSI "57360;1u", 0x2020},  // Num Lock
        {CSI "57360;129:3u", 0x0020},
        {CSI "57399;129u", 0x0020},
        {CSI "57419u", 0x0000},
        {CSI "57359u", 0x1010},  // Scroll Lock: no modifier bit, only its key tells
        {CSI "57359;1:3u", 0x0010},
        {CSI "97u", 0x0010},
        {CSI "57359;1:2u", 0x1010},
        {CSI "57359;1:3u", 0x0010},
        {CSI "57359u", 0x1000},
        {CSI "57359;1:3u", 0x0000},
        {CSI "97;193u", 0x0060},  // Caps and Num Lock together
    });
}

TEST(KittyShiftFlags, SysReqIsPrintScreenWithAlt) {
    expect_flags({
        {CSI "57443;3u", 0x0208},
        {CSI "57361;3u", 0x8208},
        {CSI "57361;3:3u", 0x0208},
        {CSI "57361u", 0x0000},
    });
}

TEST(KittyShiftFlags, WhatIsNoKeyEventChangesNothing) {
    expect_flags({
        {CSI "57441;2u", 0x0002},
        {CSI "12;40R", 0x0002},  // a late position report
        {CSI "?1;2c", 0x0002},
        {CSI "97;2:9u", 0x0002},
        {"a\xC3\xA9", 0x0002},  // text typed as it is
        {CSI "99~", 0x0002},
    });
    // Without the protocol the decoder tells no flags at all.
    key_decoder::state d;
    const std::string shifted = CSI "57441;2u" CSI "97;65u";
    std::uint16_t out[8];
    key_decoder::feed(&d, reinterpret_cast<const unsigned char*>(shifted.data()), shifted.size(),
                      out, 8);
    EXPECT_EQ(key_decoder::shift_flags(&d), 0);
}

TEST(KittyShiftFlags, AfterAStopNoKeyIsHeldAndTheLocksStay) {
    key_decoder::state d;
    d.kitty_keyboard = true;
    const std::string events = CSI "57359u" CSI "57441;2u" CSI "57449;4u" CSI "57358;4u";
    std::uint16_t out[8];
    key_decoder::feed(&d, reinterpret_cast<const unsigned char*>(events.data()), events.size(), out,
                      8);
    ASSERT_EQ(key_decoder::shift_flags(&d), 0x585A);
    key_decoder::forget_keys_held(&d);
    EXPECT_EQ(key_decoder::shift_flags(&d), 0x0050);
}

}  // namespace
