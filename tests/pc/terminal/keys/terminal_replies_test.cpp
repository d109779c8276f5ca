// The terminal's answers to the start-up questions, picked out of input that may carry keys
// typed meanwhile around them.
#include "pc/terminal/keys/terminal_replies.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/param_names.h"

namespace {

struct reply_case {
    const char* input;
    const char* rest;  // the bytes left for the key decoder
    bool position;
    int x, y;
    int meta = -1;
    bool kitty = false;
    int kitty_flags = 0;
    bool attributes = false;
    bool cursor_colour = false;
};

// The input, its control characters and the marks that tell one answer from another in words.
void PrintTo(const reply_case& c, std::ostream* os) {
    static const struct {
        char byte;
        const char* word;
    } words[] = {{'\x1b', " ESC "},
                 {'\x07', " BEL "},
                 {'?', " private "},
                 {'>', " secondary "},
                 {'$', " dollar "}};
    for (const char* p = c.input; *p; ++p) {
        const char* word = nullptr;
        for (const auto& w : words) {
            if (w.byte == *p) word = w.word;
        }
        if (word) {
            *os << word;
        } else {
            *os << *p;
        }
    }
}

// The answers taken out of input; what is left of it, for the key decoder.
std::string take_answers(const std::string& input, terminal_replies::answers* found) {
    unsigned char bytes[128];
    input.copy(reinterpret_cast<char*>(bytes), input.size());
    std::size_t count = input.size();
    terminal_replies::take(bytes, &count, found);
    return std::string(reinterpret_cast<char*>(bytes), count);
}

class TerminalReplies : public ::testing::TestWithParam<reply_case> {};

TEST_P(TerminalReplies, AreTakenOutAndTheKeysKept) {
    const reply_case& c = GetParam();
    terminal_replies::answers found;
    EXPECT_EQ(take_answers(c.input, &found), c.rest);
    EXPECT_EQ(found.position, c.position);
    if (c.position) {
        EXPECT_EQ(found.x, c.x);
        EXPECT_EQ(found.y, c.y);
    }
    EXPECT_EQ(found.meta_sends_escape, c.meta);
    EXPECT_EQ(found.kitty_keyboard, c.kitty);
    EXPECT_EQ(found.kitty_flags, c.kitty_flags);
    EXPECT_EQ(found.device_attributes, c.attributes);
    EXPECT_EQ(found.cursor_colour, c.cursor_colour);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, TerminalReplies,
    ::testing::Values(reply_case{"\x1b[5;12R", "", true, 11, 4},
                      reply_case{"ab\x1b[24;80Rc", "abc", true, 79, 23},
                      // A key's sequence before the report stays whole.
                      reply_case{"\x1b[A\x1b[1;1R", "\x1b[A", true, 0, 0},
                      reply_case{"\x1b[0;0R", "", true, 0, 0},
                      // Not (yet) an answer: everything stays.
                      reply_case{"\x1b[5;12", "\x1b[5;12", false, 0, 0},
                      reply_case{"\x1b[5R", "\x1b[5R", false, 0, 0},
                      reply_case{"x\x1b", "x\x1b", false, 0, 0},
                      reply_case{"\x1b[5;1\x1b[3;4R", "\x1b[5;1", true, 3, 2},
                      // xterm, all four answers, a key typed in between.
                      reply_case{"\x1b[?1036;2$y\x1b[3;4Rq\x1b[?64;1;2;6;9;15;18;21;22c", "q", true,
                                 3, 2, 2, false, 0, true},
                      // kitty: its flags, then the rest.
                      reply_case{"\x1b[?1036;0$y\x1b[?0u\x1b[1;1R\x1b[?62;c", "", true, 0, 0, 0,
                                 true, 0, true},
                      reply_case{"\x1b[?31u", "", false, 0, 0, -1, true, 31},
                      // The kitty form of a key is no answer: CSI 97 u is the a key.
                      reply_case{"\x1b[97u", "\x1b[97u", false, 0, 0},
                      // DECRQM for another mode, and a broken one, are not ours.
                      reply_case{"\x1b[?1049;2$y", "\x1b[?1049;2$y", false, 0, 0},
                      reply_case{"\x1b[?1036$y", "\x1b[?1036$y", false, 0, 0},
                      // A terminal that answers only the device attributes.
                      reply_case{"\x1b[?1;2c", "", false, 0, 0, -1, false, 0, true},
                      // Secondary attributes (CSI > ... c) are not the primary ones.
                      reply_case{"\x1b[>1;2c", "\x1b[>1;2c", false, 0, 0},
                      // The cursor's colour, ended by BEL (xterm) or ST, keys around it.
                      reply_case{"a\x1b]12;rgb:0000/0000/0000\x07"
                                 "b",
                                 "ab", false, 0, 0, -1, false, 0, false, true},
                      reply_case{"\x1b]12;rgb:ffff/ffff/ffff\x1b\\\x1b[?1;2c", "", false, 0, 0, -1,
                                 false, 0, true, true},
                      // Not yet whole, or another colour's answer: left as it is.
                      reply_case{"\x1b]12;rgb:00", "\x1b]12;rgb:00", false, 0, 0},
                      reply_case{"\x1b]11;rgb:0/0/0\x07", "\x1b]11;rgb:0/0/0\x07", false, 0, 0}),
    param_names::printed());

// The mouse modes' answers to DECRQM, each noted for its own mode among the others and keys.
TEST(TerminalRepliesMouse, ModesOf1006And1002AreNotedApart) {
    struct mouse_case {
        const char* input;
        const char* rest;
        int sgr, tracking, meta;
    } cases[] = {
        {"\x1b[?1006;2$y\x1b[?1002;2$y", "", 2, 2, -1},
        {"a\x1b[?1002;1$yb\x1b[?1006;0$y\x1b[?1036;2$y", "ab", 0, 1, 2},
        {"\x1b[?1006;4$y\x1b[?1006;2$y", "", 4, -1, -1},  // the first answer holds
        {"\x1b[?1005;2$y", "\x1b[?1005;2$y", -1, -1, -1},  // not a mode that is asked
    };
    for (const mouse_case& c : cases) {
        SCOPED_TRACE(c.input);
        terminal_replies::answers found;
        EXPECT_EQ(take_answers(c.input, &found), c.rest);
        EXPECT_EQ(found.sgr_mouse, c.sgr);
        EXPECT_EQ(found.button_tracking, c.tracking);
        EXPECT_EQ(found.meta_sends_escape, c.meta);
    }
}

}  // namespace
