// The kitty keyboard protocol's key events as the key decoder takes them: every form with every
// event type, fed whole and byte by byte.
#include "pc/terminal/keys/kitty_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "pc/terminal/keys/key_decoder.h"
#include "tests/pc/terminal/keys/decoded.h"

namespace {

// One key as the protocol sends it: the parameters before the modifiers, the modifiers field
// (1 + the bits), what follows them (the text field, say) and the final byte.
struct key_event {
    std::string key;
    int modifiers;
    std::string rest;
    char final;
    words expected;
};

// Each event as a press (with the event type left out, and given), a repeat and a release:
// the press and the repeat make the key's words, as the BIOS's typematic does; a release none.
void expect_events(const std::vector<key_event>& events) {
    for (const key_event& e : events) {
        const std::string head = CSI + e.key + ";" + std::to_string(e.modifiers);
        const std::string tail = e.rest + e.final;
        std::vector<sent> cases = {
            {head + tail, e.expected},
            {head + ":1" + tail, e.expected},
            {head + ":2" + tail, e.expected},
            {head + ":3" + tail, {}},
        };
        // With no modifiers the field is left out as well.
        if (e.modifiers == 1 && e.rest.empty())
            cases.push_back({CSI + e.key + e.final, e.expected});
        expect_kitty_decoded(cases);
    }
}

constexpr int no_mods = 1, shift = 2, alt = 3, ctrl = 5, ctrl_shift = 6, ctrl_alt = 7;
constexpr int caps = 65, caps_shift = 66, num = 129;

TEST(KittyKeys, LettersAndTheMainBlockGiveTheWordsOfTheirKeys) {
    expect_events({
        {"97", no_mods, "", 'u', {0x1E61}},
        {"97", shift, "", 'u', {0x1E41}},
        {"97", ctrl, "", 'u', {0x1E01}},
        {"97", alt, "", 'u', {0x1E00}},
        {"97", ctrl_alt, "", 'u', {0x1E00}},  // Alt counts first
        {"122", ctrl_shift, "", 'u', {0x2C1A}},
        {"120", alt, "", 'u', {0x2D00}},  // Alt-X, unambiguous
        // Caps Lock turns letters only, and Shift turns them back.
        {"97", caps, "", 'u', {0x1E41}},
        {"97", caps_shift, "", 'u', {0x1E61}},
        {"49", caps, "", 'u', {0x0231}},
        {"49", caps_shift, "", 'u', {0x0221}},
        {"49", shift, "", 'u', {0x0221}},
        {"49", alt, "", 'u', {0x7800}},
        {"47", shift, "", 'u', {0x353F}},
        {"32", no_mods, "", 'u', {0x3920}},
        {"32", ctrl, "", 'u', {0x3920}},
        {"91", ctrl, "", 'u', {0x1A1B}},
        {"50", ctrl, "", 'u', {0x0300}},
        {"54", ctrl, "", 'u', {0x071E}},
        {"49", ctrl, "", 'u', {}},         // Ctrl-1: the BIOS gives nothing
        {"97", 1 + 8, "", 'u', {0x1E61}},  // Super is no key of the PC's
    });
}

TEST(KittyKeys, EscEnterTabAndBackspace) {
    expect_events({
        {"27", no_mods, "", 'u', {0x011B}},  // Esc at once, no time-out
        {"27", alt, "", 'u', {0x0100}},
        {"27", ctrl, "", 'u', {0x011B}},
        {"13", no_mods, "", 'u', {0x1C0D}},
        {"13", shift, "", 'u', {0x1C0D}},
        {"13", ctrl, "", 'u', {0x1C0A}},
        {"13", alt, "", 'u', {0x1C00}},
        {"9", no_mods, "", 'u', {0x0F09}},
        {"9", shift, "", 'u', {0x0F00}},
        {"9", ctrl, "", 'u', {0x9400}},
        {"9", alt, "", 'u', {0xA500}},
        {"127", no_mods, "", 'u', {0x0E08}},
        {"127", ctrl, "", 'u', {0x0E7F}},
        {"127", alt, "", 'u', {0x0E00}},
        {"57344", no_mods, "", 'u', {0x011B}},  // the private-use twins
        {"57345", no_mods, "", 'u', {0x1C0D}},
        {"57347", ctrl, "", 'u', {0x0E7F}},
    });
}

TEST(KittyKeys, FunctionalKeysOfThePrivateUseArea) {
    expect_events({
        {"57399", num, "", 'u', {0x5230}},  // the keypad's digits, Num Lock on
        {"57408", num, "", 'u', {0x4939}},
        {"57409", num, "", 'u', {0x532E}},
        {"57414", no_mods, "", 'u', {0xE00D}},
        {"57414", ctrl, "", 'u', {0xE00A}},
        {"57410", no_mods, "", 'u', {0xE02F}},
        {"57411", no_mods, "", 'u', {0x372A}},
        {"57413", no_mods, "", 'u', {0x4E2B}},
        {"57412", alt, "", 'u', {0x4A00}},
        {"57415", no_mods, "", 'u', {0x0D3D}},  // the keypad's =
        // With Num Lock off, the keypad's own cursor keys, not the separate block's.
        {"57419", no_mods, "", 'u', {0x4800}},
        {"57419", ctrl, "", 'u', {0x8D00}},
        {"57423", no_mods, "", 'u', {0x4700}},
        {"57425", no_mods, "", 'u', {0x5200}},
        {"57426", ctrl, "", 'u', {0x9300}},
        {"57427", no_mods, "", 'u', {0x4C00}},
        {"57427", no_mods, "", '~', {0x4C00}},
        {"1", no_mods, "", 'E', {0x4C00}},
        {"57352", no_mods, "", 'u', {0x48E0}},
        {"57364", no_mods, "", 'u', {0x3B00}},
        {"57375", shift, "", 'u', {0x8800}},
        // Keys the PC does not have.
        {"57376", no_mods, "", 'u', {}},  // F13
        {"57398", no_mods, "", 'u', {}},  // F35
        {"57428", no_mods, "", 'u', {}},  // a media key
        {"57361", no_mods, "", 'u', {}},  // Print Screen
        {"57441", shift, "", 'u', {}},    // the modifier keys themselves
        {"57449", alt, "", 'u', {}},
        {"57358", caps, "", 'u', {}},  // and the lock keys
    });
}

TEST(KittyKeys, TheLegacyFormsCarryTheEventTypeToo) {
    expect_events({
        {"1", no_mods, "", 'A', {0x48E0}},
        {"1", ctrl, "", 'A', {0x8DE0}},
        {"1", alt, "", 'D', {0x9B00}},
        {"1", caps, "", 'B', {0x50E0}},  // the locks change nothing here
        {"1", num | 4, "", 'C', {0x74E0}},
        {"1", no_mods, "", 'H', {0x47E0}},
        {"1", no_mods, "", 'F', {0x4FE0}},
        {"1", no_mods, "", 'P', {0x3B00}},
        {"1", shift, "", 'Q', {0x5500}},
        {"1", ctrl, "", 'S', {0x6100}},
        {"2", no_mods, "", '~', {0x52E0}},
        {"3", ctrl, "", '~', {0x93E0}},
        {"5", num, "", '~', {0x49E0}},
        {"6", alt, "", '~', {0xA100}},
        {"1", no_mods, "", 'R', {0x3D00}},  // F3, as kitty sends it
        {"1", shift, "", 'R', {0x5600}},
        {"1", ctrl | 128, "", 'R', {0x6000}},  // with Num Lock on
        {"1", caps, "", 'R', {0x3D00}},
        {"13", no_mods, "", '~', {0x3D00}},  // and as others do
        {"13", shift, "", '~', {0x5600}},
        {"15", no_mods, "", '~', {0x3F00}},
        {"24", ctrl, "", '~', {0x8A00}},
    });
    expect_kitty_decoded({
        {SS3 "P", {0x3B00}},
        {SS3 "A", {0x48E0}},
        {CSI "A", {0x48E0}},
        {CSI "2~", {0x52E0}},
        {CSI "R", {0x3D00}},
        {CSI "P", {0x3B00}},       // F1, where st's Delete looks the same outside the protocol
        {CSI "97;34u", {0x1E00}},  // Shift and Meta (foot's Alt after Shift) with a: Alt-A
        {CSI "12;40R", {}},        // no key at all
    });
}

TEST(KittyKeys, AlternatesAndTextTellTheLayoutsCharacters) {
    expect_events({
        // The shifted key, where the terminal reports it: a German Shift-7 is a slash.
        {"55:47", shift, "", 'u', {0x352F}},
        {"97:65", shift, "", 'u', {0x1E41}},
        {"97:65", caps_shift, "", 'u', {0x1E61}},
        // The base layout key names the PC's key for Ctrl and Alt: Cyrillic es is the c key.
        {"1089::99", ctrl, "", 'u', {0x2E03}},
        {"1089:1057:99", ctrl_shift, "", 'u', {0x2E03}},
        {"1089::99", alt, "", 'u', {0x2E00}},
        {"1089", ctrl, "", 'u', {}},  // no US key to name
        // The text the key typed, where the terminal sends it.
        {"97", shift, ";65", 'u', {0x1E41}},
        {"113", no_mods, ";64", 'u', {0x0340}},   // AltGr-q on a German layout: @
        {"246", no_mods, ";246", 'u', {0x0094}},  // o with diaeresis
        {"246", shift, ";214", 'u', {0x0099}},
        {"97", no_mods, ";97:98", 'u', {0x1E61}},      // one key, one keystroke
        {"101", no_mods, ";8364:101", 'u', {0x1265}},  // the first that code page 437 has
        {"0", no_mods, ";233", 'u', {0x0082}},         // text no key typed (composed)
        {"101", no_mods, ";8364", 'u', {}},            // the euro sign has no byte
        {"97", ctrl, ";97", 'u', {0x1E01}},            // Ctrl's word, whatever the text
    });
    expect_kitty_decoded({
        {CSI "246;2u", {0x0099}},  // no text: the Latin-1 letter's capital
        {CSI "246u", {0x0094}},
        {CSI "223;2u", {0x00E1}},  // sharp s has no capital
        {CSI "97;;65u", {0x1E41}},
    });
}

TEST(KittyKeys, WhatIsNoKeyEventGivesNothing) {
    const std::string not_keys[] = {
        CSI "?0u",
        CSI "?31u",
        CSI "?62;c",
        CSI "12;40R",
        CSI ">1u",
        CSI "<u",
        CSI "=1;1u",
        CSI "97;1:4u",
        CSI "97;1:0u",
        CSI "97:1:2:3u",
        CSI "97;1;1;1u",
        CSI "97;1:1:1u",
        CSI ";2u",
        CSI "u",
        CSI "1:2A",
        CSI "1;1;97A",
        CSI "99999999u",
        CSI "1;1:3:4~",
        CSI "57441;1:3u",
        CSI "0u",
        CSI "200~",
        CSI "<0;12;5M",
        CSI "97;2;1:2:3:4:5:6:7:8:9u",
    };
    for (const std::string& n : not_keys) {
        SCOPED_TRACE(::testing::PrintToString(n));
        EXPECT_EQ(decode("a" + n + "z", 0, true), (words{0x1E61, 0x2C7A}));
        EXPECT_EQ(decode("a" + n + "z", 1, true), (words{0x1E61, 0x2C7A}));
    }
}

TEST(KittyKeys, AnEscapeIsNeverAKeyByItself) {
    expect_kitty_decoded({
        {ESC, {}},  // cut off: only a sequence that a read cut in two ends like this
        {ESC ESC CSI "97u", {0x1E61}},  // not Alt: Alt is a modifier of the sequence
        {ESC CSI "A", {0x48E0}},
        {CSI "1;" ESC CSI "B", {0x50E0}},
        {ESC "x", {0x2D00}},  // keys typed before the protocol was on
        {"a\r\x7F", {0x1E61, 0x1C0D, 0x0E08}},
        {"\xC3\xA9", {0x0082}},  // text pasted or composed comes as it is
    });
    key_decoder::state d;
    d.kitty_keyboard = true;
    const unsigned char cut[] = {0x1B, '[', '2'};
    std::uint16_t out[4];
    EXPECT_EQ(key_decoder::feed(&d, cut, sizeof cut, out, 4), 0u);
    EXPECT_FALSE(key_decoder::waiting(&d)) << "nothing waits for a time-out";
    const unsigned char rest[] = {'7', 'u'};
    ASSERT_EQ(key_decoder::feed(&d, rest, sizeof rest, out, 4), 1u);
    EXPECT_EQ(out[0], 0x011B);
}

TEST(KittyKeys, WithoutTheProtocolItsFormsAreUnknownSequences) {
    expect_decoded({{CSI "97;5u", {}}, {CSI "27u", {}}, {CSI "1;5:3A", {}}, {ESC, {0x011B}}});
}

// However the same bytes are split into feeds, the words and the flags they leave are the same.
TEST(KittyKeys, AnySplitGivesTheSameWordsAndFlags) {
    const std::string alphabet = "\033\033[[0123456789;;;:::uuu~ABDEPRSZ?<>a\r\x7F\xC3\xA9";
    std::mt19937 random(11);
    for (int round = 0; round < 3000; ++round) {
        std::string bytes;
        const int length = static_cast<int>(random() % 32);
        for (int i = 0; i < length; ++i) bytes += alphabet[random() % alphabet.size()];
        SCOPED_TRACE(::testing::PrintToString(bytes));
        key_decoder::state whole, split;
        whole.kitty_keyboard = split.kitty_keyboard = true;
        std::uint16_t out[64];
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
        const std::size_t n = key_decoder::feed(&whole, p, bytes.size(), out, 64);
        const words once(out, out + n);
        words pieces;
        for (std::size_t at = 0; at < bytes.size();) {
            const std::size_t len = std::min<std::size_t>(1 + random() % 5, bytes.size() - at);
            const std::size_t got = key_decoder::feed(&split, p + at, len, out, 64);
            EXPECT_LE(got, len + 1);
            pieces.insert(pieces.end(), out, out + got);
            at += len;
        }
        EXPECT_EQ(pieces, once);
        EXPECT_EQ(key_decoder::shift_flags(&split), key_decoder::shift_flags(&whole));
        for (std::uint16_t w : once) EXPECT_NE(w, 0);
    }
}

}  // namespace
