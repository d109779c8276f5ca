// The browser's key events as BIOS keystroke words and shift flags: each row a key as a browser
// reports it (KeyboardEvent.code, the character of KeyboardEvent.key, the keys held before it, the
// locks) and the word a PC gives for that key.
#include "pc/web/web_keys.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "tests/param_names.h"

namespace {

struct key_case {
    const char* what;
    std::vector<const char*> held;  // codes of keys pressed before, still down
    const char* code;
    std::uint32_t character;  // KeyboardEvent.key's character, 0 for a named key
    unsigned locks;
    std::uint16_t word;
};

void PrintTo(const key_case& c, std::ostream* os) { *os << c.what; }

std::string hex(std::uint16_t w) {
    char text[8];
    std::snprintf(text, sizeof text, "%04X", w);
    return text;
}

using web_keys::alt_graph;
using web_keys::caps_lock;
using web_keys::num_lock;

const key_case cases[] = {
    {"a letter", {}, "KeyA", 'a', 0, 0x1E61},
    {"a soft keyboard's letter, no key named", {}, "", 'a', 0, 0x1E61},
    {"a soft keyboard's capital", {}, "", 'A', 0, 0x1E41},
    {"a soft keyboard's punctuation", {}, "", '!', 0, 0x0221},
    {"a soft keyboard's accented letter: code page 437 alone", {}, "", 0xE9, 0, 0x0082},
    {"a soft keyboard's character outside code page 437", {}, "", 0x4E2D, 0, 0},
    {"Shift and a letter", {"ShiftLeft"}, "KeyA", 'A', 0, 0x1E41},
    {"Caps Lock's letter (the browser applies it)", {}, "KeyA", 'A', caps_lock, 0x1E41},
    {"Ctrl and a letter", {"ControlLeft"}, "KeyC", 'c', 0, 0x2E03},
    {"Alt and a letter", {"AltLeft"}, "KeyX", 'x', 0, 0x2D00},
    {"right Alt and a letter, no AltGr", {"AltRight"}, "KeyX", 'x', 0, 0x2D00},
    {"Alt and Ctrl: Alt counts", {"ControlLeft", "AltLeft"}, "KeyX", 'x', 0, 0x2D00},
    {"Alt and a digit", {"AltLeft"}, "Digit1", '1', 0, 0x7800},
    {"Ctrl and 2: NUL", {"ControlRight"}, "Digit2", '2', 0, 0x0300},
    {"Ctrl and 1: nothing", {"ControlLeft"}, "Digit1", '1', 0, 0},
    {"a digit", {}, "Digit7", '7', 0, 0x0837},
    {"Shift and a digit", {"ShiftRight"}, "Digit1", '!', 0, 0x0221},
    {"punctuation", {}, "Slash", '/', 0, 0x352F},
    {"the space", {}, "Space", ' ', 0, 0x3920},
    {"Enter", {}, "Enter", 0, 0, 0x1C0D},
    {"Ctrl-Enter", {"ControlLeft"}, "Enter", 0, 0, 0x1C0A},
    {"Alt-Enter", {"AltLeft"}, "Enter", 0, 0, 0x1C00},
    {"Backspace", {}, "Backspace", 0, 0, 0x0E08},
    {"Escape", {}, "Escape", 0, 0, 0x011B},
    {"Alt-Escape", {"AltLeft"}, "Escape", 0, 0, 0x0100},
    {"Tab", {}, "Tab", 0, 0, 0x0F09},
    {"Shift-Tab", {"ShiftLeft"}, "Tab", 0, 0, 0x0F00},
    {"F1", {}, "F1", 0, 0, 0x3B00},
    {"Shift-F2", {"ShiftLeft"}, "F2", 0, 0, 0x5500},
    {"Ctrl-F10", {"ControlLeft"}, "F10", 0, 0, 0x6700},
    {"Alt-F12", {"AltLeft"}, "F12", 0, 0, 0x8C00},
    {"F11", {}, "F11", 0, 0, 0x8500},
    {"the grey Up", {}, "ArrowUp", 0, 0, 0x48E0},
    {"Ctrl and the grey Left", {"ControlLeft"}, "ArrowLeft", 0, 0, 0x73E0},
    {"Alt and the grey Home", {"AltLeft"}, "Home", 0, 0, 0x9700},
    {"the grey Delete", {}, "Delete", 0, 0, 0x53E0},
    {"keypad 8, Num Lock off", {}, "Numpad8", '8', 0, 0x4800},
    {"keypad 8, Num Lock on", {}, "Numpad8", '8', num_lock, 0x4838},
    {"keypad 8, Num Lock on and Shift: moving again", {"ShiftLeft"}, "Numpad8", 0, num_lock,
     0x4800},
    {"keypad 5, Num Lock off", {}, "Numpad5", 0, 0, 0x4C00},
    {"keypad Enter", {}, "NumpadEnter", 0, 0, 0xE00D},
    {"keypad slash", {}, "NumpadDivide", '/', 0, 0xE02F},
    {"keypad dot, Num Lock off", {}, "NumpadDecimal", 0, 0, 0x5300},
    {"a character of another layout: its key's scan code, its code page 437 byte", {}, "Digit2",
     0xE9, 0, 0x0382},
    {"a layout's letter on another key", {}, "KeyY", 'z', 0, 0x157A},
    {"AltGr types the layout's character", {"ControlLeft", "AltRight"}, "KeyQ", '@', alt_graph,
     0x1040},
    {"a character code page 437 lacks", {}, "KeyA", 0x4E00, 0, 0},
    {"a dead key types nothing yet", {}, "BracketLeft", 0, 0, 0},
};

class KeyEvents : public ::testing::TestWithParam<key_case> {};

TEST_P(KeyEvents, GiveTheBiosWord) {
    const key_case& c = GetParam();
    web_keys::state s;
    for (const char* held : c.held) web_keys::key_event(&s, held, true, 0, c.locks);
    web_keys::result r = web_keys::key_event(&s, c.code, true, c.character, c.locks);
    EXPECT_TRUE(r.for_the_pc) << "the browser would act on it";
    EXPECT_EQ(hex(r.word), hex(c.word));
    // The key's release gives no keystroke.
    EXPECT_EQ(web_keys::key_event(&s, c.code, false, c.character, c.locks).word, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, KeyEvents, ::testing::ValuesIn(cases), param_names::printed());

// Alt held, digits on the keypad, Alt let go: the character of that code, scan code 0, as the
// BIOS gives it; the code counts modulo 256, and a code of 0 gives nothing.
TEST(KeyEvents, AltAndTheKeypadDigitsTypeACharacterCode) {
    struct entry {
        const char* alt;
        std::vector<const char*> digits;
        std::uint16_t word;
    } entries[] = {
        {"AltLeft", {"Numpad6", "Numpad5"}, 0x0041},
        {"AltRight", {"Numpad1", "Numpad3", "Numpad0"}, 0x0082},
        {"AltLeft", {"Numpad3", "Numpad0", "Numpad0"}, 0x002C},  // 300 is 44, the comma
        {"AltLeft", {"Numpad0"}, 0},
        {"AltLeft", {}, 0},
    };
    for (const entry& e : entries) {
        web_keys::state s;
        web_keys::key_event(&s, e.alt, true, 0, num_lock);
        for (const char* d : e.digits) {
            EXPECT_EQ(web_keys::key_event(&s, d, true, 0, num_lock).word, 0) << d;
            web_keys::key_event(&s, d, false, 0, num_lock);
        }
        EXPECT_EQ(hex(web_keys::key_event(&s, e.alt, false, 0, num_lock).word), hex(e.word));
    }
    // With both Alt keys down, the code ends only when the last goes up.
    web_keys::state s;
    web_keys::key_event(&s, "AltLeft", true, 0, 0);
    web_keys::key_event(&s, "AltRight", true, 0, 0);
    web_keys::key_event(&s, "Numpad7", true, 0, 0);
    EXPECT_EQ(web_keys::key_event(&s, "AltLeft", false, 0, 0).word, 0);
    EXPECT_EQ(hex(web_keys::key_event(&s, "AltRight", false, 0, 0).word), "0007");
    // A lost focus drops a code half typed.
    web_keys::key_event(&s, "AltLeft", true, 0, 0);
    web_keys::key_event(&s, "Numpad9", true, 0, 0);
    web_keys::forget_keys_held(&s);
    web_keys::key_event(&s, "AltLeft", true, 0, 0);
    EXPECT_EQ(web_keys::key_event(&s, "AltLeft", false, 0, 0).word, 0);
}

TEST(KeyEvents, KeysThePcLacksAreLeftToTheBrowser) {
    web_keys::state s;
    for (const char* code : {"MetaLeft", "ContextMenu", "F13", "AudioVolumeUp", ""}) {
        EXPECT_FALSE(web_keys::key_event(&s, code, true, 0, 0).for_the_pc) << code;
    }
}

// The flags as int 16h 12h gives them: the standard byte low, left and right Ctrl and Alt and the
// lock keys held in the high byte, each lock's state as the browser last told it.
TEST(ShiftFlags, FollowTheKeysHeldAndTheLocks) {
    struct step {
        const char* code;
        bool down;
        unsigned locks;
        std::uint16_t flags;
    };
    const step steps[] = {
        {"ShiftLeft", true, 0, 0x0002},
        {"ShiftRight", true, 0, 0x0003},
        {"ShiftLeft", false, 0, 0x0001},
        {"ShiftRight", false, 0, 0x0000},
        {"ControlLeft", true, 0, 0x0104},
        {"ControlRight", true, 0, 0x0504},
        {"ControlLeft", false, 0, 0x0404},
        {"AltRight", true, 0, 0x0C0C},
        {"ControlRight", false, 0, 0x0808},
        {"AltLeft", true, 0, 0x0A08},
        {"AltRight", false, 0, 0x0208},
        {"AltLeft", false, 0, 0x0000},
        {"CapsLock", true, caps_lock, 0x4040},
        {"CapsLock", false, caps_lock, 0x0040},
        {"NumLock", true, caps_lock | num_lock, 0x2060},
        {"NumLock", false, caps_lock | num_lock, 0x0060},
        {"ScrollLock", true, web_keys::scroll_lock, 0x1010},
        {"ScrollLock", false, 0, 0x0000},
        {"PrintScreen", true, 0, 0x8000},
        {"PrintScreen", false, 0, 0x0000},
    };
    web_keys::state s;
    for (const step& st : steps) {
        web_keys::key_event(&s, st.code, st.down, 0, st.locks);
        EXPECT_EQ(hex(web_keys::shift_flags(s)), hex(st.flags))
            << st.code << (st.down ? " down" : " up");
    }
}

TEST(ShiftFlags, AFocusLostForgetsTheKeysHeldNotTheLocks) {
    web_keys::state s;
    web_keys::key_event(&s, "ShiftLeft", true, 0, caps_lock);
    web_keys::key_event(&s, "AltLeft", true, 0, caps_lock);
    web_keys::forget_keys_held(&s);
    EXPECT_EQ(hex(web_keys::shift_flags(s)), "0040");
    EXPECT_EQ(hex(web_keys::key_event(&s, "KeyA", true, 'a', 0).word), "1E61");
}

}  // namespace
