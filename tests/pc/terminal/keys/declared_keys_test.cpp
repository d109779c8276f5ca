// The keys a terminal declares (its terminfo entry) read besides the built-in tables: which of
// the two a sequence means where both name it, the starts that only a declared key has, and that
// nothing the built-in tables read (modifier forms, the kitty protocol, mouse reports, the Esc
// time-out) changes.
#include "pc/terminal/keys/declared_keys.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/pc/terminal/keys/decoded.h"

namespace {

namespace kw = keystroke_words;
using declared_keys::rank;

struct declaration {
    const char* bytes;
    kw::key key;
    unsigned modifiers;
    rank r;
};

declared_keys::table table_of(std::initializer_list<declaration> keys) {
    declared_keys::table t;
    for (const declaration& k : keys) {
        const auto* b = reinterpret_cast<const unsigned char*>(k.bytes);
        EXPECT_TRUE(declared_keys::add(&t, b, std::strlen(k.bytes), k.key, k.modifiers, 0, k.r))
            << k.bytes;
    }
    return t;
}

// SCO's function keys, CSI and one letter each, and its keypad's centre.
const declared_keys::table sco = table_of({
    {CSI "M", kw::f1, 0, rank::first},
    {CSI "N", kw::f2, 0, rank::first},
    {CSI "O", kw::f3, 0, rank::first},
    {CSI "P", kw::f4, 0, rank::first},
    {CSI "Q", kw::f5, 0, rank::first},
    {CSI "S", kw::f7, 0, rank::first},
    {CSI "V", kw::f10, 0, rank::first},
    {CSI "Y", kw::f1, kw::shift, rank::fallback},
    {CSI "H", kw::home, 0, rank::first},
    {CSI "E", kw::pad_begin, 0, rank::fallback},
});
// Interix's function keys, ESC F and a character, which no family of sequences frames.
const declared_keys::table interix = table_of({
    {ESC "F1", kw::f1, 0, rank::first},
    {ESC "F2", kw::f2, 0, rank::first},
    {ESC "FA", kw::f10, 0, rank::first},
});
// A VT100's keypad in application mode as function keys, and its ESC-letter cursor keys of
// the VT52 (two bytes that otherwise are Alt keys).
const declared_keys::table vt100 = table_of({
    {SS3 "l", kw::f8, 0, rank::first},
    {SS3 "x", kw::f10, 0, rank::first},
    {SS3 "q", kw::pad_home, 0, rank::fallback},
    {ESC "A", kw::up, 0, rank::first},
});
// Where rxvt's kf13 is its Shift-F3, the built-in reading of CSI 25 ~ stands.
const declared_keys::table rxvt = table_of({{CSI "25~", kw::f1, kw::shift, rank::fallback}});

TEST(DeclaredKeys, ADeclaredSequenceIsTheTerminalsKey) {
    expect_decoded({{CSI "N", {0x3C00}},
                    {CSI "O", {0x3D00}},
                    {CSI "P", {0x3E00}},  // not st's Delete
                    {CSI "Q", {0x3F00}},  // F5 here, not xterm's F2
                    {CSI "S", {0x4100}},  // F7, not F4
                    {CSI "V", {0x4400}},
                    {ESC CSI "N", {0x6900}},  // Alt-F2
                    {CSI "N" CSI "V", {0x3C00, 0x4400}}},
                   false, &sco);
    expect_decoded({{SS3 "x", {0x4400}}, {SS3 "l", {0x4200}}, {ESC "A", {0x48E0}}}, false, &vt100);
    // Without the entry the same bytes are what the built-in tables say.
    expect_decoded({{CSI "Q", {0x3C00}}, {CSI "N", {}}, {SS3 "x", {0x4838}}, {ESC "A", {0x1E00}}});
}

TEST(DeclaredKeys, AFallbackKeyOnlyFillsWhatTheTablesDoNotKnow) {
    expect_decoded({{CSI "Y", {0x5400}}, {CSI "E", {0x4C00}}}, false, &sco);
    expect_decoded({{CSI "25~", {0x5600}}}, false, &rxvt);  // rxvt's Shift-F3 stays
    expect_decoded({{SS3 "q", {0x4F31}}}, false, &vt100);   // the keypad's 1 stays
}

TEST(DeclaredKeys, AStartNoFamilyFramesWaitsForTheRest) {
    expect_decoded(
        {
            {ESC "F2", {0x3C00}},
            {ESC "FA", {0x4400}},
            {ESC "F1" ESC "F2", {0x3B00, 0x3C00}},
            {ESC "F", {0x2100}},           // Alt-F once the time-out passes
            {ESC "Fx", {0x2100, 0x2D78}},  // Alt-F, then x: no declared key goes on with x
            {ESC "F" ESC "F2", {0x2100, 0x3C00}},
            {ESC "F" CSI "A", {0x2100, 0x48E0}},
            {ESC "x", {0x2D00}},  // Alt-X, as ever
            {ESC ESC "F2", {0x011B, 0x3C00}},
        },
        false, &interix);
}

TEST(DeclaredKeys, TheBuiltInFormsStayAsTheyWere) {
    expect_decoded(
        {
            {CSI "1;5A", {0x8DE0}},  // Ctrl-Up: the modifier forms
            {CSI "1;2Q", {0x5500}},  // Shift-F2
            {CSI "15~", {0x3F00}},
            {CSI "<0;5;3M" CSI "N", {0x3C00}},   // an SGR mouse report, then F2
            {CSI "32;10;4M" CSI "N", {0x3C00}},  // urxvt's
            {CSI "12;3R" CSI "N", {0x3C00}},     // a late position report
            {ESC, {0x011B}},
            {ESC ESC, {0x0100}},
            {"\r2", {0x1C0D, 0x0332}},
        },
        false, &sco);
    // SCO's F1 is its ESC [ M, which no X10 mouse report follows; elsewhere it begins one.
    expect_decoded({{CSI "M" CSI "N", {0x3B00, 0x3C00}}}, false, &sco);
    expect_decoded({{CSI "M !!" CSI "N", {}}}, false, &interix);
    // The kitty keyboard protocol says which key each sequence is: no entry is read then.
    expect_decoded({{CSI "N", {}}, {CSI "Q", {0x3C00}}}, true, &sco);
    expect_decoded({{ESC "F2", {0x2100, 0x0332}}}, true, &interix);
}

TEST(DeclaredKeys, WhatTheTablesReadAlreadyIsDroppedFromTheTable) {
    declared_keys::table xterm = table_of({
        {CSI "A", kw::up, 0, rank::first},
        {SS3 "Q", kw::f2, 0, rank::first},
        {CSI "15~", kw::f5, 0, rank::first},
        {SS3 "u", kw::pad_begin, 0, rank::fallback},  // the tables' keypad 5 stands
    });
    key_decoder::drop_known(&xterm);
    EXPECT_EQ(xterm.count, 0u);
    declared_keys::table kept = sco;
    key_decoder::drop_known(&kept);
    // SCO's Home is xterm's too; the rest differs or is new.
    EXPECT_EQ(kept.count, sco.count - 1);
    EXPECT_EQ(declared_keys::find(&kept, reinterpret_cast<const unsigned char*>(CSI "H"), 3),
              nullptr);
    declared_keys::table ix = interix;
    key_decoder::drop_known(&ix);
    EXPECT_EQ(ix.count, interix.count);
}

TEST(DeclaredKeys, TheTableTakesOnlyKeysThatLeaveTheOthersReadable) {
    declared_keys::table t;
    auto add = [&t](const std::string& bytes) {
        return declared_keys::add(&t, reinterpret_cast<const unsigned char*>(bytes.data()),
                                  bytes.size(), kw::f1, 0, 0, rank::first);
    };
    EXPECT_FALSE(add("\b"));  // a single byte is a key of its own already
    EXPECT_FALSE(add("A"));
    EXPECT_FALSE(add(""));
    EXPECT_FALSE(add(ESC));
    EXPECT_FALSE(add(CSI));  // the starts the families share
    EXPECT_FALSE(add(SS3));
    EXPECT_FALSE(add(ESC ESC));
    EXPECT_FALSE(add(CSI "11111111111111~"));  // longer than any key
    EXPECT_TRUE(add(CSI "1111111111111~"));
    EXPECT_FALSE(add(CSI "1111111111111~"));  // the first declaration stands
    EXPECT_EQ(t.count, 1u);
    while (add(CSI + std::to_string(t.count) + "~")) {
    }
    EXPECT_EQ(t.count, declared_keys::max_keys);
}

}  // namespace
