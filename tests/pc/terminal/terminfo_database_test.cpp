// Terminals as the terminfo database (Debian's ncurses-term) describes them: each entry's own key
// strings, as tput prints them from the database, through the decoder that has read the same
// entry, give the keys the editor uses. Among them SCO's function keys (ESC [ N for F2, PuTTY's
// SCO mode too), interix's ESC F 2 and a VT100's keypad as F7, F8 and F10, which the built-in
// tables read as other keys or none.
#include <gtest/gtest.h>
#include <stdio.h>

#include <string>
#include <vector>

#include "pc/terminal/keys/key_decoder.h"
#include "pc/terminal/terminfo_file.h"
#include "pc/virtual/keystroke_words.h"
#include "tests/pc/terminal/keys/decoded.h"

namespace {

const char* const entries[] = {
    "xterm",
    "xterm-256color",
    "vt52",
    "vt100",
    "vt102",
    "vt220",
    "vt320",
    "vt420",
    "linux",
    "screen",
    "screen-256color",
    "tmux-256color",
    "rxvt",
    "rxvt-unicode-256color",
    "Eterm",
    "konsole",
    "gnome",
    "putty",
    "putty-sco",
    "scoansi",
    "interix",
    "cons25",
    "st-256color",
    "alacritty",
    "kitty",
    "mlterm",
    "sun",
    "cygwin",
    "hurd",
    "wsvt25",
    "ms-vt100+",
    "aixterm",
    "hpterm",
    "iris-ansi",
};

// The keys the editor uses that an entry declares, and their words as the editor reads them
// (from the standard keyboard service: the cursor block's Up is 4800h, keypad Enter 1C0Dh).
const struct {
    const char* capability;
    std::uint16_t word;
} editor_keys[] = {
    {"kf2", 0x3C00},   {"kf3", 0x3D00},   {"kf4", 0x3E00},   {"kf7", 0x4100},
    {"kf8", 0x4200},   {"kf10", 0x4400},  {"kcuu1", 0x4800}, {"kcud1", 0x5000},
    {"kcub1", 0x4B00}, {"kcuf1", 0x4D00}, {"kent", 0x1C0D},
};

words as_read(const words& extended) {
    words standard;
    for (std::uint16_t w : extended) {
        std::uint16_t s;
        if (keystroke_words::standard_form(w, &s)) standard.push_back(s);
    }
    return standard;
}

// What the database holds for a capability of a terminal type: the raw string, which tput
// prints as it stands; false when the entry has none.
bool declared_string(const std::string& term, const char* capability, std::string* bytes) {
    const std::string command = "tput -T '" + term + "' " + capability + " 2>/dev/null";
    FILE* p = popen(command.c_str(), "r");
    if (p == nullptr) return false;
    bytes->clear();
    char buffer[256];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) bytes->append(buffer, n);
    return pclose(p) == 0 && !bytes->empty();
}

TEST(TerminfoDatabase, EachEntrysOwnKeyStringsGiveTheEditorsKeys) {
    for (const char* term : entries) {
        SCOPED_TRACE(term);
        declared_keys::table keys;
        // The system's directories alone: no entry of the user's own stands in.
        ASSERT_TRUE(terminfo_file::read_keys(term, terminfo_file::places{}, &keys))
            << "no entry: scripts/install-deps test installs ncurses-term";
        key_decoder::drop_known(&keys);  // as the terminal host keeps them
        bool alt_x_declared = false;
        for (const auto& k : editor_keys) {
            std::string bytes;
            if (!declared_string(term, k.capability, &bytes)) continue;
            SCOPED_TRACE(k.capability);
            EXPECT_EQ(as_read(decode(bytes, 0, false, &keys)), words{k.word});
            EXPECT_EQ(as_read(decode(bytes, 1, false, &keys)), words{k.word});
            alt_x_declared = alt_x_declared || bytes == ESC "x";
        }
        EXPECT_EQ(decode("\r0123456789", 0, false, &keys),
                  (words{0x1C0D, 0x0B30, 0x0231, 0x0332, 0x0433, 0x0534, 0x0635, 0x0736, 0x0837,
                         0x0938, 0x0A39}));
        if (!alt_x_declared) {
            EXPECT_EQ(decode(ESC "x", 0, false, &keys), words{0x2D00});
        }
    }
}

// Where the terminal's keys are the built-in tables' own, the entry changes nothing of theirs
// (xterm's modifier forms, rxvt's Shift forms and its kf13, the Linux console's F1) and adds
// what they lack (the Linux console's keypad 5 with Num Lock off).
TEST(TerminfoDatabase, EntriesOfTheKnownTerminalsLeaveTheirOtherFormsAlone) {
    const struct {
        const char* term;
        const char* bytes;
        words expected;
        words without_entry;
    } cases[] = {
        {"xterm-256color", CSI "1;5A", {0x8DE0}, {0x8DE0}},
        {"xterm-256color", CSI "1;2Q", {0x5500}, {0x5500}},
        {"xterm-256color", CSI "15;3~", {0x6C00}, {0x6C00}},
        {"linux", CSI "G", {0x4C00}, {}},
        {"rxvt", CSI "25~", {0x5600}, {0x5600}},
        {"rxvt", CSI "2$", {0x52E0}, {0x52E0}},
        {"linux", CSI "[A", {0x3B00}, {0x3B00}},
        {"screen", ESC "x", {0x2D00}, {0x2D00}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.term) + " " + ::testing::PrintToString(std::string(c.bytes)));
        declared_keys::table keys;
        ASSERT_TRUE(terminfo_file::read_keys(c.term, terminfo_file::places{}, &keys));
        key_decoder::drop_known(&keys);
        EXPECT_EQ(decode(c.bytes, 0, false, &keys), c.expected);
        EXPECT_EQ(decode(c.bytes, 0, false, nullptr), c.without_entry);
    }
}

}  // namespace
