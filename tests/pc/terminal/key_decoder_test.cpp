// Keystroke words from the bytes that terminals send, fed whole and byte by byte.
#include "pc/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;
using words = std::vector<std::uint16_t>;

// Macros rather than constants, because adjacent literals join at compile time: ESC CSI "A" is the
// single four-byte string 1B 1B 5B 41.
#define ESC "\033"
#define CSI "\033["
#define SS3 "\033O"

// Feeds the bytes in pieces of `piece` bytes (0: all at once) into a fresh decoder, then lets
// the time-out pass once nothing more comes.
words decode(const std::string& bytes, std::size_t piece = 0) {
    // The state outlives the single feed calls, so a sequence cut between two pieces can go on in
    // the next.
    key_decoder::state d;
    words all;
    std::uint16_t out[80];
    // An empty string gives a step of 0, which does no harm because the loop then never runs.
    const std::size_t step = piece == 0 ? bytes.size() : piece;
    for (std::size_t at = 0; at < bytes.size(); at += step) {
        const std::size_t n = std::min(step, bytes.size() - at);
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + at;
        const std::size_t got = key_decoder::feed(&d, p, n, out, n + 1);
        all.insert(all.end(), out, out + got);
    }
    // Only the end of the input is timed out, never the gap between pieces; otherwise a split
    // after ESC would turn an arrow key into Esc and two characters. One word of room is enough,
    // since whatever is still held settles as one key at most.
    if (key_decoder::waiting(&d)) {
        const std::size_t got = key_decoder::timeout(&d, out, 1);
        all.insert(all.end(), out, out + got);
    }
    // Whether the time-out gave a key or dropped a fragment, nothing may stay behind to join the
    // next input.
    EXPECT_FALSE(key_decoder::waiting(&d));
    return all;
}

// Bytes from the terminal with the words they must give, in order; an empty list means that they
// are swallowed.
struct sent {
    // A std::string keeps its own length, so the case "\x00"s really is one byte and does not end
    // at the NUL.
    std::string bytes;
    words expected;
};

void expect_decoded(const std::vector<sent>& cases) {
    for (const sent& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.bytes));
        EXPECT_EQ(decode(c.bytes), c.expected);
        // The same words must come when each feed call brings one byte, which cuts every sequence
        // at every possible place.
        EXPECT_EQ(decode(c.bytes, 1), c.expected);
    }
}

// The keys of the US main block: the two characters each types and its scan code, with the
// word Alt gives it.
struct main_key {
    char plain, shifted;
    std::uint8_t scan;
    // Listed rather than computed, because the top row breaks the pattern: Alt-A is its scan code
    // 0x1E over a zero byte, 0x1E00, but Alt-1 is 0x7800 although the key's scan code is 0x02.
    std::uint16_t alt;
};
// Space is not in the table; the tests that use it add it by hand.
const main_key main_keys[] = {
    {'`', '~', 0x29, 0x2900},  {'1', '!', 0x02, 0x7800},  {'2', '@', 0x03, 0x7900},
    {'3', '#', 0x04, 0x7A00},  {'4', '$', 0x05, 0x7B00},  {'5', '%', 0x06, 0x7C00},
    {'6', '^', 0x07, 0x7D00},  {'7', '&', 0x08, 0x7E00},  {'8', '*', 0x09, 0x7F00},
    {'9', '(', 0x0A, 0x8000},  {'0', ')', 0x0B, 0x8100},  {'-', '_', 0x0C, 0x8200},
    {'=', '+', 0x0D, 0x8300},  {'q', 'Q', 0x10, 0x1000},  {'w', 'W', 0x11, 0x1100},
    {'e', 'E', 0x12, 0x1200},  {'r', 'R', 0x13, 0x1300},  {'t', 'T', 0x14, 0x1400},
    {'y', 'Y', 0x15, 0x1500},  {'u', 'U', 0x16, 0x1600},  {'i', 'I', 0x17, 0x1700},
    {'o', 'O', 0x18, 0x1800},  {'p', 'P', 0x19, 0x1900},  {'[', '{', 0x1A, 0x1A00},
    {']', '}', 0x1B, 0x1B00},  {'\\', '|', 0x2B, 0x2B00}, {'a', 'A', 0x1E, 0x1E00},
    {'s', 'S', 0x1F, 0x1F00},  {'d', 'D', 0x20, 0x2000},  {'f', 'F', 0x21, 0x2100},
    {'g', 'G', 0x22, 0x2200},  {'h', 'H', 0x23, 0x2300},  {'j', 'J', 0x24, 0x2400},
    {'k', 'K', 0x25, 0x2500},  {'l', 'L', 0x26, 0x2600},  {';', ':', 0x27, 0x2700},
    {'\'', '"', 0x28, 0x2800}, {'z', 'Z', 0x2C, 0x2C00},  {'x', 'X', 0x2D, 0x2D00},
    {'c', 'C', 0x2E, 0x2E00},  {'v', 'V', 0x2F, 0x2F00},  {'b', 'B', 0x30, 0x3000},
    {'n', 'N', 0x31, 0x3100},  {'m', 'M', 0x32, 0x3200},  {',', '<', 0x33, 0x3300},
    {'.', '>', 0x34, 0x3400},  {'/', '?', 0x35, 0x3500},
};

// Scan code in the high byte, character in the low one: 'a' with 0x1E gives 0x1E61. The cast keeps
// a negative char from spreading its sign bits over the scan code.
std::uint16_t typed(char c, std::uint8_t scan) {
    return static_cast<std::uint16_t>(scan << 8 | static_cast<unsigned char>(c));
}

// Shift changes only the low byte: 'a' is 0x1E61 and 'A' is 0x1E41, because both come from the
// same key.
TEST(KeyDecoder, PrintableAsciiCarriesTheScanCodeOfItsKey) {
    std::vector<sent> cases = {{" ", {0x3920}}};
    for (const main_key& k : main_keys) {
        cases.push_back({std::string(1, k.plain), {typed(k.plain, k.scan)}});
        cases.push_back({std::string(1, k.shifted), {typed(k.shifted, k.scan)}});
    }
    expect_decoded(cases);
}

// Several inputs share one word. Alt with DEL or with backspace gives 0x0E00, Ctrl-Alt-A gives the
// same 0x1E00 as Alt-A, and Alt-Space stays at the plain 0x3920.
TEST(KeyDecoder, EscapePrefixedKeysAreAltKeys) {
    std::vector<sent> cases = {
        {ESC " ", {0x3920}},    {ESC "\x7F", {0x0E00}}, {ESC "\x08", {0x0E00}},
        {ESC "\r", {0x1C00}},   {ESC "\t", {0xA500}},   {ESC "\x01", {0x1E00}},  // Ctrl-Alt-A
        {ESC "\x1A", {0x2C00}},
    };
    for (const main_key& k : main_keys) {
        // ESC [ and ESC O begin sequences; alone they are Alt keys once the time-out passes.
        cases.push_back({ESC + std::string(1, k.plain), {k.alt}});
        // A shifted character gives the same Alt word as the plain one, so ESC a and ESC A are
        // both 0x1E00.
        cases.push_back({ESC + std::string(1, k.shifted), {k.alt}});
    }
    expect_decoded(cases);
}

// The low byte is the control code and the high byte the key that makes it: 0x1E sits on the 6
// key, so it gives 0x071E. Two bytes are folded into others: line feed reads as Enter, 0x1C0D, and
// DEL as Backspace, 0x0E08.
TEST(KeyDecoder, ControlBytes) {
    expect_decoded({
        {"\x01", {0x1E01}},
        {"\x1A", {0x2C1A}},
        {"\x11", {0x1011}},  // Ctrl-Q: no flow control
        {"\x13", {0x1F13}},
        {"\x03", {0x2E03}},  // Ctrl-C: no signal
        {"\r", {0x1C0D}},
        {"\n", {0x1C0D}},
        {"\t", {0x0F09}},
        {"\x08", {0x0E08}},
        {"\x7F", {0x0E08}},
        {"\x00"s, {0x0300}},
        {"\x1C", {0x2B1C}},
        {"\x1D", {0x1B1D}},
        {"\x1E", {0x071E}},
        {"\x1F", {0x0C1F}},
    });
}

// The second parameter is one more than the sum of Shift 1, Alt 2 and Ctrl 4. So 1;7A is 1+2+4,
// Alt with Ctrl, and Alt wins with 0x9800; 1;6A is 1+1+4, Shift with Ctrl, and Ctrl wins with
// 0x8DE0. Cursor keys carry 0xE0 in the low byte unless Alt is held, when it is zero. Shift alone
// leaves them unchanged: 1;2A is 0x48E0, as plain A is.
TEST(KeyDecoder, Xterm) {
    expect_decoded({
        {SS3 "P", {0x3B00}},
        {SS3 "Q", {0x3C00}},
        {SS3 "R", {0x3D00}},
        {SS3 "S", {0x3E00}},
        {CSI "15~", {0x3F00}},
        {CSI "17~", {0x4000}},
        {CSI "18~", {0x4100}},
        {CSI "19~", {0x4200}},
        {CSI "20~", {0x4300}},
        {CSI "21~", {0x4400}},
        {CSI "23~", {0x8500}},
        {CSI "24~", {0x8600}},
        {CSI "1;2P", {0x5400}},
        {CSI "1;5Q", {0x5F00}},
        {CSI "1;3S", {0x6B00}},
        {CSI "1;2R", {0x5600}},
        {CSI "1;5R", {0x6000}},
        {CSI "15;2~", {0x5800}},
        {CSI "21;5~", {0x6700}},
        {CSI "20;3~", {0x7000}},
        {CSI "23;2~", {0x8700}},
        {CSI "24;2~", {0x8800}},
        {CSI "23;5~", {0x8900}},
        {CSI "24;5~", {0x8A00}},
        {CSI "23;3~", {0x8B00}},
        {CSI "24;3~", {0x8C00}},
        // several modifiers: Alt, then Ctrl, then Shift
        {CSI "1;7A", {0x9800}},
        {CSI "1;6A", {0x8DE0}},
        {CSI "1;8P", {0x6800}},
        {CSI "1;4Q", {0x6900}},
        {CSI "A", {0x48E0}},
        {CSI "B", {0x50E0}},
        {CSI "C", {0x4DE0}},
        {CSI "D", {0x4BE0}},
        {CSI "H", {0x47E0}},
        {CSI "F", {0x4FE0}},
        {SS3 "A", {0x48E0}},
        {SS3 "D", {0x4BE0}},
        {SS3 "H", {0x47E0}},
        {SS3 "F", {0x4FE0}},
        {CSI "2~", {0x52E0}},
        {CSI "3~", {0x53E0}},
        {CSI "5~", {0x49E0}},
        {CSI "6~", {0x51E0}},
        {CSI "1;2A", {0x48E0}},
        {CSI "1;5A", {0x8DE0}},
        {CSI "1;5B", {0x91E0}},
        {CSI "1;5D", {0x73E0}},
        {CSI "1;5C", {0x74E0}},
        {CSI "1;5H", {0x77E0}},
        {CSI "1;5F", {0x75E0}},
        {CSI "5;5~", {0x84E0}},
        {CSI "6;5~", {0x76E0}},
        {CSI "2;5~", {0x92E0}},
        {CSI "3;5~", {0x93E0}},
        {CSI "1;3A", {0x9800}},
        {CSI "1;3B", {0xA000}},
        {CSI "1;3D", {0x9B00}},
        {CSI "1;3C", {0x9D00}},
        {CSI "1;3H", {0x9700}},
        {CSI "1;3F", {0x9F00}},
        {CSI "5;3~", {0x9900}},
        {CSI "6;3~", {0xA100}},
        {CSI "2;3~", {0xA200}},
        {CSI "3;3~", {0xA300}},
        {CSI "Z", {0x0F00}},
        {SS3 "2P", {0x5400}},  // older xterms put the modifier in SS3
    });
}

// F3 has two forms that must meet in one word: 13;2~ here and 1;2R in the xterm cases both give
// 0x5600.
TEST(KeyDecoder, VteAndKitty) {
    expect_decoded({
        {SS3 "P", {0x3B00}},
        {CSI "1;2P", {0x5400}},
        {CSI "1;5H", {0x77E0}},
        {CSI "13~", {0x3D00}},
        {CSI "13;2~", {0x5600}},  // kitty's F3, clear of CPR
        {CSI "1;5P", {0x5E00}},
        {CSI "3;2~", {0x53E0}},
        {"\x7F", {0x0E08}},
        {ESC "x", {0x2D00}},
        {CSI "1;3D", {0x9B00}},
    });
}

// Here the last character tells the modifier: ~ none, $ Shift, ^ Ctrl, @ both, with Ctrl winning,
// so 23@ is Ctrl-F11, 0x8900. The arrows use lower case instead: CSI a is Shift-Up and SS3 a is
// Ctrl-Up. An ESC in front beats them all, so 7~ and 7^ both become 0x9700.
TEST(KeyDecoder, Rxvt) {
    expect_decoded({
        {CSI "11~", {0x3B00}},
        {CSI "12~", {0x3C00}},
        {CSI "13~", {0x3D00}},
        {CSI "14~", {0x3E00}},
        {CSI "15~", {0x3F00}},
        // Shift adds ten: Shift-F1/F2 are F11/F12's numbers, Shift-F3..F10 are 25-34.
        {CSI "23~", {0x8500}},
        {CSI "25~", {0x5600}},
        {CSI "26~", {0x5700}},
        {CSI "28~", {0x5800}},
        {CSI "29~", {0x5900}},
        {CSI "31~", {0x5A00}},
        {CSI "32~", {0x5B00}},
        {CSI "33~", {0x5C00}},
        {CSI "34~", {0x5D00}},
        {CSI "23$", {0x8700}},
        {CSI "24$", {0x8800}},
        {CSI "11^", {0x5E00}},
        {CSI "21^", {0x6700}},
        {CSI "24^", {0x8A00}},
        {CSI "25^", {0x6000}},
        {CSI "23@", {0x8900}},
        {CSI "7~", {0x47E0}},
        {CSI "8~", {0x4FE0}},
        {CSI "7$", {0x47E0}},
        {CSI "7^", {0x77E0}},
        {CSI "8^", {0x75E0}},
        {CSI "3^", {0x93E0}},
        {CSI "5@", {0x84E0}},
        {CSI "2$", {0x52E0}},
        {CSI "a", {0x48E0}},
        {CSI "d", {0x4BE0}},
        {SS3 "a", {0x8DE0}},
        {SS3 "b", {0x91E0}},
        {SS3 "c", {0x74E0}},
        {SS3 "d", {0x73E0}},
        // Alt puts an ESC before the whole sequence
        {ESC CSI "A", {0x9800}},
        {ESC CSI "11~", {0x6800}},
        {ESC CSI "7~", {0x9700}},
        {ESC CSI "7^", {0x9700}},
        {ESC SS3 "P", {0x6800}},
        {ESC CSI "24~", {0x8C00}},
    });
}

// A second bracket after CSI does not end the sequence but calls for one more byte: CSI [A is F1,
// 0x3B00, while CSI A is Up, 0x48E0. Home and End come as 1~ and 4~ here and must give the same
// words as rxvt's 7~ and 8~.
TEST(KeyDecoder, TmuxScreenAndTheLinuxConsole) {
    expect_decoded({
        {CSI "1~", {0x47E0}},
        {CSI "4~", {0x4FE0}},
        {CSI "5~", {0x49E0}},
        {CSI "1;5A", {0x8DE0}},
        {SS3 "P", {0x3B00}},
        {CSI "[A", {0x3B00}},
        {CSI "[B", {0x3C00}},
        {CSI "[C", {0x3D00}},
        {CSI "[D", {0x3E00}},
        {CSI "[E", {0x3F00}},
        {CSI "17~", {0x4000}},
        {CSI "24~", {0x8600}},
        {CSI "A", {0x48E0}},
        {ESC CSI "[A", {0x6800}},
    });
}

// Without Alt, the character is the letter less 0x40: p, 0x70, gives '0', 0x30, under scan code
// 0x52. Enter and the slash have 0xE0 in the high byte in place of a scan code, which sets them
// apart from the main block's 0x1C0D and 0x352F.
TEST(KeyDecoder, KeypadInApplicationMode) {
    expect_decoded({
        {SS3 "M", {0xE00D}},
        {SS3 "j", {0x372A}},
        {SS3 "k", {0x4E2B}},
        {SS3 "m", {0x4A2D}},
        {SS3 "o", {0xE02F}},
        {SS3 "p", {0x5230}},
        {SS3 "y", {0x4939}},
        {ESC SS3 "M", {0xA600}},
    });
}

// These words have a zero scan code, since no key is known for the character. Bad or unmapped
// input is dropped without taking the next key along, which the trailing "a" shows. That "a" is a
// literal of its own because a hex escape would otherwise take it in as another digit.
TEST(KeyDecoder, Utf8CharactersBecomeTheirCodePageByte) {
    expect_decoded({
        {"\xC3\xA9", {0x0082}},      // é
        {"\xE2\x96\x91", {0x00B0}},  // ░
        {"\xE2\x98\xBA", {0x0001}},  // ☺
        {"\xC2\xA0", {0x00FF}},      // no-break space
        {"\xCE\xB2", {0x00E1}},      // β, drawn as ß
        {"\xE2\x82\xAC"
         "a",
         {0x1E61}},  // € has no byte: dropped
        {"\xF0\x9F\x98\x80"
         "a",
         {0x1E61}},  // nor has an emoji
        {"\x80"
         "a",
         {0x1E61}},  // a stray continuation byte
        {"\xC0\x80"
         "a",
         {0x1E61}},  // an overlong NUL
        {"\xED\xA0\x80"
         "a",
         {0x1E61}},  // a surrogate
        {"\xF5\x80\x80\x80"
         "a",
         {0x1E61}},  // beyond U+10FFFF
        {"\xC3"
         "a",
         {0x1E61}},        // cut short by the next key
        {"\xE2\x96", {}},  // cut short by the time-out
        {"\xC3" ESC "a", {0x1E00}},
        {ESC "\xC3\xA9", {0x011B, 0x0082}},  // no Alt form: Esc, then é
    });
}

// How a run of ESC bytes is shared out depends on what follows. At the time-out the last two pair
// up as Alt-Esc, 0x0100, and an earlier one is a plain Esc, 0x011B. If "x" follows, the last ESC
// belongs to it and each one before is a plain Esc. A bare ESC [ still counts as Alt-[, but once a
// parameter has come the fragment is no key and is dropped.
TEST(KeyDecoder, EscapeAloneAndTwice) {
    expect_decoded({
        {ESC, {0x011B}},
        {ESC ESC, {0x0100}},  // xterm's Alt-Esc
        {ESC ESC ESC, {0x011B, 0x0100}},
        {ESC ESC "x", {0x011B, 0x2D00}},  // Esc, then Alt-X
        {ESC ESC ESC "x", {0x011B, 0x011B, 0x2D00}},
        {ESC CSI, {0x1A00}},  // Alt-[ alone
        {ESC "[", {0x1A00}},
        {ESC "O", {0x1800}},
        {ESC "]", {0x1B00}},
        {ESC "[\x01", {0x1A00, 0x1E01}},  // no sequence goes on with a control byte
        {ESC "]x", {0x1B00, 0x2D78}},
        {ESC "[1;", {}},  // a cut-off sequence is dropped
        {ESC "[1;" ESC "[B", {0x50E0}},
    });
}

// Follows one state across the time-out by hand, which the decode helper cannot do because it
// feeds nothing afterwards.
TEST(KeyDecoder, TheTimeOutSettlesOnlyWhatIsPending) {
    key_decoder::state d;
    std::uint16_t out[4] = {};
    const unsigned char esc[] = {0x1B};
    // A lone ESC may be a key or the start of a sequence, so feed gives no word yet and holds it.
    EXPECT_EQ(key_decoder::feed(&d, esc, 1, out, 2), 0u);
    EXPECT_TRUE(key_decoder::waiting(&d));
    ASSERT_EQ(key_decoder::timeout(&d, out, 4), 1u);
    EXPECT_EQ(out[0], 0x011B);
    // What comes after the time-out is new keys, not the rest of a sequence.
    const unsigned char rest[] = {'[', 'A'};
    // Had the ESC still been held, these two bytes would have made Up, 0x48E0; instead they are
    // '[' and 'A' as typed.
    ASSERT_EQ(key_decoder::feed(&d, rest, 2, out, 3), 2u);
    EXPECT_EQ(out[0], 0x1A5B);
    EXPECT_EQ(out[1], 0x1E41);
    EXPECT_FALSE(key_decoder::waiting(&d));
    // With nothing held the call is harmless and gives no word, so a caller need not ask waiting
    // first.
    EXPECT_EQ(key_decoder::timeout(&d, out, 4), 0u);
}

// Near misses of real keys matter most here. CSI 1;2R is Shift-F3, but 1;1R and 12;40R have the
// same shape and must not become keys. After CSI M exactly three more bytes belong to the report,
// whatever their values.
TEST(KeyDecoder, UnknownSequencesAreSwallowedWhole) {
    const std::string unknown[] = {
        CSI "200~",  // bracketed paste markers
        CSI "201~",
        CSI "M !\"",          // an X10 mouse report
        CSI "M\xFF\xFF\xFF",  // one far out, its bytes not UTF-8
        CSI "<0;12;5M",       // SGR mouse, press and release
        CSI "<0;12;5m",
        CSI "12;40R",  // cursor position reports
        CSI "1;1R",
        CSI "R",
        CSI "?1;2c",      // device attributes
        CSI "?2004;1$y",  // a mode report, which has a $ inside
        CSI "27;5;13~",   // modifyOtherKeys
        CSI "97;5u",      // kitty's CSI u
        CSI "99~",
        CSI "1;5X",
        CSI "5;1;1A",
        CSI "[Z",
        SS3 "z",
        SS3 "3;5P",
        "\033]11;rgb:ffff/ffff/ffff\a",      // a colour report, ended by BEL
        "\033]11;rgb:0000/0000/0000\033\\",  // and by ST
        "\033]0;title\x18",                  // cancelled
    };
    for (const std::string& u : unknown) {
        SCOPED_TRACE(::testing::PrintToString(u));
        // The letters on both sides show that the sequence neither leaks a word nor eats the key
        // after it.
        EXPECT_EQ(decode("a" + u + "z"), (words{0x1E61, 0x2C7A}));
        EXPECT_EQ(decode("a" + u + "z", 1), (words{0x1E61, 0x2C7A}));
        // With nothing after it, the time-out must not turn any remainder into a key.
        EXPECT_EQ(decode(u), words{});
    }
}

// Inside an OSC an ESC may be the first half of its terminator, ESC \, so the next byte decides.
// With x it is Alt-X, and with another ESC and [A it is Alt-Up, 0x9800.
TEST(KeyDecoder, AnEscapeInsideAnOscStartsAfresh) {
    expect_decoded({{"\033]0;title\033x", {0x2D00}}, {"\033]0;t\033\033[A", {0x9800}}});
}

// Dropping must go on to the real end of the sequence, or the surplus digits would come out as
// typed keys. The ESC in front has to be forgotten as well: the CSI B that follows is plain Down,
// 0x50E0, not Alt-Down, 0xA000.
TEST(KeyDecoder, AnOverLongSequenceIsDroppedWholeAndNothingOverflows) {
    // 201 bytes of parameters, far longer than those of any key tested above.
    const std::string params = std::string(100, '1') + ";" + std::string(100, '2');
    expect_decoded({
        {"a" CSI + params + "Az", {0x1E61, 0x2C7A}},
        {"a" CSI + params + "\rz", {0x1E61, 0x1C0D, 0x2C7A}},  // cut by Enter, which counts
        {ESC CSI + params + "A" CSI "B", {0x50E0}},
        {CSI + params, {}},
        {SS3 + std::string(70, '5') + "Pz", {0x2C7A}},
    });
}

TEST(KeyDecoder, TheCapacityOfOutIsRespected) {
    key_decoder::state d;
    // The filler is no word expected anywhere in these tests, so a write past the given capacity
    // shows up.
    std::uint16_t out[4] = {0xAAAA, 0xAAAA, 0xAAAA, 0xAAAA};
    const unsigned char abc[] = {'a', 'b', 'c'};
    // The third key does not fit and is lost, not kept for later: the calls below use the same
    // state and never deliver it.
    EXPECT_EQ(key_decoder::feed(&d, abc, 3, out, 2), 2u);
    EXPECT_EQ(out[2], 0xAAAA);
    EXPECT_EQ(key_decoder::feed(&d, abc, 3, out, 0), 0u);
    EXPECT_EQ(key_decoder::feed(&d, abc, 3, nullptr, 4), 0u);
    // Held bytes settling into two keys are the one word more than bytes fed.
    const unsigned char esc_esc[] = {0x1B, 0x1B};
    const unsigned char x[] = {'x'};
    EXPECT_EQ(key_decoder::feed(&d, esc_esc, 2, out, 3), 0u);
    // One byte fed, two words out: x settles the first ESC as Esc and takes the second for Alt-X.
    // This is why callers of feed allow for n + 1 words.
    ASSERT_EQ(key_decoder::feed(&d, x, 1, out, 2), 2u);
    EXPECT_EQ(out[0], 0x011B);
    EXPECT_EQ(out[1], 0x2D00);
    EXPECT_EQ(out[2], 0xAAAA);
}

// Every word the decoder can yield at all: the single keys of the tables above.
std::set<std::uint16_t> words_of_single_keys() {
    // Gathered as byte strings first and decoded below, each with a fresh state. The set therefore
    // comes from the decoder itself: it shows that noise makes no new words, while the tables
    // above show that the words are right.
    std::vector<std::string> keys;
    for (int b = 0; b < 0x80; ++b) {
        keys.push_back(std::string(1, static_cast<char>(b)));
        keys.push_back(ESC + std::string(1, static_cast<char>(b)));
    }
    for (const char* f :
         {"11", "12", "13", "14", "15", "17", "18", "19", "20", "21", "23", "24", "25", "26",
          "28", "29", "31", "32", "33", "34", "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8"}) {
        // All numbers are crossed with all endings, whether or not a terminal sends the pair; a
        // sequence that is not recognised decodes to nothing and adds nothing.
        for (const char* end : {"~", "$", "^", "@", ";2~", ";3~", ";5~"}) {
            keys.push_back(CSI + std::string(f) + end);
        }
    }
    for (const char c : std::string("ABCDHFPQSZ")) {
        for (const char* m : {"", "1;2", "1;3", "1;5"}) keys.push_back(CSI + std::string(m) + c);
    }
    for (const char c : std::string("ABCDHFPQRSabcdMjkmnopqrstuvwxy")) {
        keys.push_back(SS3 + std::string(1, c));
    }
    // R is kept out of the CSI letters above, because without a modifier it is swallowed and not
    // read as F3.
    for (const char* m : {"1;2R", "1;3R", "1;5R"}) keys.push_back(CSI + std::string(m));
    for (const char c : std::string("ABCDE")) keys.push_back(CSI "[" + std::string(1, c));
    std::set<std::uint16_t> all;
    for (const std::string& k : keys) {
        // The second form adds the Alt keys. Where k already starts with ESC it also brings in the
        // plain Esc, as ESC ESC a gives 0x011B and 0x1E00.
        for (const std::string& key : {k, ESC + k}) {
            for (std::uint16_t w : decode(key)) all.insert(w);
        }
    }
    for (int c = 0x80; c < 0x800; ++c) {  // every two-byte character, and the PC's symbols
        // The upper bits go into the lead byte and the lower six into the next: 0xE9 becomes C3
        // A9.
        const std::string utf8 = {static_cast<char>(0xC0 | c >> 6),
                                  static_cast<char>(0x80 | (c & 0x3F))};
        for (std::uint16_t w : decode(utf8)) all.insert(w);
    }
    for (int c = 0x2000; c < 0x2700; ++c) {
        // The same in three parts of 4, 6 and 6 bits: 0x2591 becomes E2 96 91.
        const std::string utf8 = {static_cast<char>(0xE0 | c >> 12),
                                  static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                                  static_cast<char>(0x80 | (c & 0x3F))};
        for (std::uint16_t w : decode(utf8)) all.insert(w);
    }
    return all;
}

TEST(KeyDecoder, ArbitraryBytesYieldOnlyWordsOfRealKeysWhateverTheSplit) {
    const std::set<std::uint16_t> real = words_of_single_keys();
    // Zero has neither scan code nor character. Were it in the set, the loop below would accept it
    // as a key.
    EXPECT_EQ(real.count(0x0000), 0u);
    // Bytes that sequences are made of, far more often than chance would give them.
    const std::string alphabet =
        "\033\033\033[[O]0123456789;;~$^@ABCDEFHMPQRSZabcdjmu<?\a\\\r\x7F"
        "\xC3\xA9\xE2\x96\x80\xFF x";
    // A fixed seed gives the same inputs on every run, so a failing round can be repeated.
    std::mt19937 random(437);
    for (int round = 0; round < 3000; ++round) {
        std::string bytes;
        // Lengths run from 0 to 23, so empty input is tried too.
        const int length = static_cast<int>(random() % 24);
        for (int i = 0; i < length; ++i) {
            bytes += random() % 8 == 0 ? static_cast<char>(random() % 256)
                                       : alphabet[random() % alphabet.size()];
        }
        SCOPED_TRACE(::testing::PrintToString(bytes));
        // The result of a single feed is the yardstick for the random split below.
        const words whole = decode(bytes);
        for (std::uint16_t w : whole) EXPECT_EQ(real.count(w), 1u) << std::hex << w;

        key_decoder::state d;
        words split;
        std::uint16_t out[32];
        for (std::size_t at = 0; at < bytes.size();) {
            // Pieces of 1 to 5 bytes, the last cut to what is left; never 0, or the loop would not
            // end.
            const std::size_t n = std::min<std::size_t>(1 + random() % 5, bytes.size() - at);
            const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + at;
            const std::size_t got = key_decoder::feed(&d, p, n, out, 32);
            // The one extra word is for a key held from an earlier piece, settled by the bytes of
            // this one.
            EXPECT_LE(got, n + 1);
            split.insert(split.end(), out, out + got);
            at += n;
        }
        // Called without asking waiting first; if nothing is held it adds no word.
        const std::size_t got = key_decoder::timeout(&d, out, 32);
        EXPECT_LE(got, 1u);
        split.insert(split.end(), out, out + got);
        // The pieces may change when a word comes out, but not which words come or their order.
        EXPECT_EQ(split, whole);
    }
}

}  // namespace
