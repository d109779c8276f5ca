// Keystroke words from the bytes that terminals send, fed whole and byte by byte.
#include "pc/terminal/keys/key_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "pc/terminal/keys/position_report.h"
#include "tests/pc/terminal/keys/decoded.h"
#include "tests/pc/us_keyboard.h"

namespace {

using namespace std::string_literals;

TEST(KeyDecoder, PrintableAsciiCarriesTheScanCodeOfItsKey) {
    std::vector<sent> cases = {{" ", {0x3920}}};
    for (const main_key& k : main_keys) {
        cases.push_back({std::string(1, k.plain), {typed(k.plain, k.scan)}});
        cases.push_back({std::string(1, k.shifted), {typed(k.shifted, k.scan)}});
    }
    expect_decoded(cases);
}

TEST(KeyDecoder, EscapePrefixedKeysAreAltKeys) {
    std::vector<sent> cases = {
        {ESC " ", {0x3920}},    {ESC "\x7F", {0x0E00}}, {ESC "\x08", {0x0E00}},
        {ESC "\r", {0x1C00}},   {ESC "\t", {0xA500}},   {ESC "\x01", {0x1E00}},  // Ctrl-Alt-A
        {ESC "\x1A", {0x2C00}},
    };
    for (const main_key& k : main_keys) {
        // ESC [ and ESC O begin sequences; alone they are Alt keys once the time-out passes.
        cases.push_back({ESC + std::string(1, k.plain), {k.alt}});
        cases.push_back({ESC + std::string(1, k.shifted), {k.alt}});
    }
    expect_decoded(cases);
}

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

TEST(KeyDecoder, EightBitLocalesTypeTheirOwnCharacters) {
    using locale_charset::charset;
    // In an ISO-8859 or C locale a byte from 80h up is a character, never the start of UTF-8.
    const struct {
        charset set;
        const char* bytes;
        words expected;
    } cases[] = {
        {charset::latin1, "\xE9", {0x0082}},  // e acute
        {charset::latin1, "\xE9t\xE9", {0x0082, 0x1474, 0x0082}},
        {charset::latin1, "\xA3", {0x009C}},  // the pound sign
        {charset::latin1, "\xF8", {}},        // o slash: no byte, and no Alt-x
        {charset::latin1, "\x85", {}},        // a C1 control: no character
        {charset::latin1, ESC "\xE9", {0x011B, 0x0082}},
        {charset::latin9, "\xBD", {}},  // oe, where Latin-1 has one half
        {charset::latin9, "\xE9", {0x0082}},
        {charset::ascii, "\xE9x", {0x2D78}},   // dropped: no 8-bit characters
        {charset::latin1, CSI "A", {0x48E0}},  // sequences as ever
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        key_decoder::state d;
        d.charset = c.set;
        std::uint16_t out[16];
        const std::string bytes = c.bytes;
        std::size_t got = key_decoder::feed(
            &d, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), out, 16);
        if (key_decoder::waiting(&d)) got += key_decoder::timeout(&d, out + got, 16 - got);
        EXPECT_EQ(words(out, out + got), c.expected);
    }
}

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

TEST(KeyDecoder, ASequenceBrokenOffByAByteThatCannotGoOnLeavesTheByteAKey) {
    expect_decoded({
        {CSI "1;\x7F", {0x0E08}},  // the start is dropped, the byte counts
        {CSI "[1", {0x0231}},      // the Linux console's F-keys take a final byte only
        {ESC CSI "[\r", {0x1C0D}},
        {SS3 "1;", {}},  // SS3 takes no semicolon: cut off, then the time-out
        {SS3 "5\x01", {0x1E01}},
        {ESC "O\x01", {0x1800, 0x1E01}},  // ESC O alone was Alt-O
        {ESC "]1\x1B\x1B[A", {0x9800}},   // an ESC in a string that does not close it is a key
        {"\xE2\x96" ESC "[A", {0x48E0}},
        {"\xE2\x96\xC3\xA9", {0x0082}},  // a new lead byte cuts a character short
    });
}

TEST(KeyDecoder, TheTimeOutGivesWhatEachCutOffStartIsAlone) {
    expect_decoded({
        {ESC, {0x011B}},
        {ESC ESC, {0x0100}},
        {ESC "[", {0x1A00}},
        {ESC ESC "[", {0x1A00}},
        {ESC "O", {0x1800}},
        {ESC "]", {0x1B00}},
        {ESC "]1", {}},
        {ESC "]1;title" ESC, {}},
        {CSI "1", {}},
        {CSI "M!", {}},  // a mouse report short of its bytes
        {SS3 "5", {}},
        {"\xF0\x9F\x98", {}},
        {CSI + std::string(80, '1'), {}},
    });
}

// The terminal's position report is picked out at start; one that comes later (the answer was
// slow) is no key, except for the forms that xterm also sends as F3 with a modifier.
TEST(KeyDecoder, APositionReportIsNoKeyUnlessItIsModifiedF3) {
    // Shift, Ctrl and Alt; xterm's Meta (m 9-16 held alone) is none the BIOS knows: plain F3.
    const std::set<std::uint16_t> modified_f3 = {0x5600, 0x6000, 0x6A00, 0x3D00};
    for (int row : {1, 2, 12, 25, 200}) {
        for (int column : {1, 2, 3, 9, 16, 17, 80}) {
            const std::string parameters = std::to_string(row) + ";" + std::to_string(column);
            SCOPED_TRACE(parameters);
            int x = -1, y = -1;
            control_sequence::parameters p;
            ASSERT_TRUE(control_sequence::parse(
                reinterpret_cast<const unsigned char*>(parameters.data()), parameters.size(), &p));
            ASSERT_TRUE(position_report::read(p, 'R', &x, &y));
            const words got = decode("a" CSI + parameters + "Rz");
            if (row == 1 && column >= 2 && column <= 16) {
                ASSERT_EQ(got.size(), 3u);
                EXPECT_EQ(modified_f3.count(got[1]), 1u) << std::hex << got[1];
            } else {
                EXPECT_EQ(got, (words{0x1E61, 0x2C7A}));
            }
        }
    }
}

TEST(KeyDecoder, TheTimeOutSettlesOnlyWhatIsPending) {
    key_decoder::state d;
    std::uint16_t out[4] = {};
    const unsigned char esc[] = {0x1B};
    EXPECT_EQ(key_decoder::feed(&d, esc, 1, out, 2), 0u);
    EXPECT_TRUE(key_decoder::waiting(&d));
    ASSERT_EQ(key_decoder::timeout(&d, out, 4), 1u);
    EXPECT_EQ(out[0], 0x011B);
    // What comes after the time-out is new keys, not the rest of a sequence.
    const unsigned char rest[] = {'[', 'A'};
    ASSERT_EQ(key_decoder::feed(&d, rest, 2, out, 3), 2u);
    EXPECT_EQ(out[0], 0x1A5B);
    EXPECT_EQ(out[1], 0x1E41);
    EXPECT_FALSE(key_decoder::waiting(&d));
    EXPECT_EQ(key_decoder::timeout(&d, out, 4), 0u);
}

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
        EXPECT_EQ(decode("a" + u + "z"), (words{0x1E61, 0x2C7A}));
        EXPECT_EQ(decode("a" + u + "z", 1), (words{0x1E61, 0x2C7A}));
        EXPECT_EQ(decode(u), words{});
    }
}

TEST(KeyDecoder, AnEscapeInsideAnOscStartsAfresh) {
    expect_decoded({{"\033]0;title\033x", {0x2D00}}, {"\033]0;t\033\033[A", {0x9800}}});
}

TEST(KeyDecoder, AnOverLongSequenceIsDroppedWholeAndNothingOverflows) {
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
    std::uint16_t out[4] = {0xAAAA, 0xAAAA, 0xAAAA, 0xAAAA};
    const unsigned char abc[] = {'a', 'b', 'c'};
    EXPECT_EQ(key_decoder::feed(&d, abc, 3, out, 2), 2u);
    EXPECT_EQ(out[2], 0xAAAA);
    EXPECT_EQ(key_decoder::feed(&d, abc, 3, out, 0), 0u);
    EXPECT_EQ(key_decoder::feed(&d, abc, 3, nullptr, 4), 0u);
    // Held bytes settling into two keys are the one word more than bytes fed.
    const unsigned char esc_esc[] = {0x1B, 0x1B};
    const unsigned char x[] = {'x'};
    EXPECT_EQ(key_decoder::feed(&d, esc_esc, 2, out, 3), 0u);
    ASSERT_EQ(key_decoder::feed(&d, x, 1, out, 2), 2u);
    EXPECT_EQ(out[0], 0x011B);
    EXPECT_EQ(out[1], 0x2D00);
    EXPECT_EQ(out[2], 0xAAAA);
}

// Every word the decoder can yield at all: the single keys of the tables above.
std::set<std::uint16_t> words_of_single_keys() {
    std::vector<std::string> keys;
    for (int b = 0; b < 0x80; ++b) {
        keys.push_back(std::string(1, static_cast<char>(b)));
        keys.push_back(ESC + std::string(1, static_cast<char>(b)));
    }
    for (const char* f :
         {"11", "12", "13", "14", "15", "17", "18", "19", "20", "21", "23", "24", "25", "26",
          "28", "29", "31", "32", "33", "34", "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8"}) {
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
    for (const char* m : {"1;2R", "1;3R", "1;5R"}) keys.push_back(CSI + std::string(m));
    for (const char c : std::string("ABCDE")) keys.push_back(CSI "[" + std::string(1, c));
    std::set<std::uint16_t> all;
    for (const std::string& k : keys) {
        for (const std::string& key : {k, ESC + k}) {
            for (std::uint16_t w : decode(key)) all.insert(w);
        }
    }
    for (int c = 0x80; c < 0x800; ++c) {  // every two-byte character, and the PC's symbols
        const std::string utf8 = {static_cast<char>(0xC0 | c >> 6),
                                  static_cast<char>(0x80 | (c & 0x3F))};
        for (std::uint16_t w : decode(utf8)) all.insert(w);
    }
    for (int c = 0x2000; c < 0x2700; ++c) {
        const std::string utf8 = {static_cast<char>(0xE0 | c >> 12),
                                  static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                                  static_cast<char>(0x80 | (c & 0x3F))};
        for (std::uint16_t w : decode(utf8)) all.insert(w);
    }
    return all;
}

TEST(KeyDecoder, ArbitraryBytesYieldOnlyWordsOfRealKeysWhateverTheSplit) {
    const std::set<std::uint16_t> real = words_of_single_keys();
    EXPECT_EQ(real.count(0x0000), 0u);
    // Bytes that sequences are made of, far more often than chance would give them.
    const std::string alphabet =
        "\033\033\033[[O]0123456789;;~$^@ABCDEFHMPQRSZabcdjmu<?\a\\\r\x7F"
        "\xC3\xA9\xE2\x96\x80\xFF x";
    std::mt19937 random(437);
    for (int round = 0; round < 3000; ++round) {
        std::string bytes;
        const int length = static_cast<int>(random() % 24);
        for (int i = 0; i < length; ++i) {
            bytes += random() % 8 == 0 ? static_cast<char>(random() % 256)
                                       : alphabet[random() % alphabet.size()];
        }
        SCOPED_TRACE(::testing::PrintToString(bytes));
        const words whole = decode(bytes);
        for (std::uint16_t w : whole) EXPECT_EQ(real.count(w), 1u) << std::hex << w;

        key_decoder::state d;
        words split;
        std::uint16_t out[32];
        for (std::size_t at = 0; at < bytes.size();) {
            const std::size_t n = std::min<std::size_t>(1 + random() % 5, bytes.size() - at);
            const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + at;
            const std::size_t got = key_decoder::feed(&d, p, n, out, 32);
            EXPECT_LE(got, n + 1);
            split.insert(split.end(), out, out + got);
            at += n;
        }
        const std::size_t got = key_decoder::timeout(&d, out, 32);
        EXPECT_LE(got, 1u);
        split.insert(split.end(), out, out + got);
        EXPECT_EQ(split, whole);
    }
}

}  // namespace
