// The demo's screens on the fake front: no text runs over a window's frame, the stage holds the
// longest opening's name, row 24 is painted blank, the mouse screen drags its window by the
// frame, and the key viewer names every keystroke word the PC's keyboard gives.
#include "examples/zokdemo/tour.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "examples/zokdemo/key_names.h"
#include "pc/fake/fake_pc.h"
#include "pc/virtual/keystroke_words.h"
#include "tests/console/toolkit_state.h"

namespace {

struct rect {
    int left, top, right, bottom;
};

bool is_frame_char(std::uint8_t ch) { return ch >= 0xB3 && ch <= 0xDA; }

// Every cell of the rectangle's edge is a piece of frame: no text was printed over it. A titled
// window's top edge holds its title.
std::string frame_cells_overwritten(const rect& r, bool titled = false) {
    std::string wrong;
    auto check = [&](int x, int y) {
        if (!is_frame_char(fake_pc::char_at(x, y)))
            wrong += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
    };
    for (int x = r.left; x <= r.right; ++x) {
        if (!titled) check(x, r.top);
        check(x, r.bottom);
    }
    for (int y = r.top + 1; y < r.bottom; ++y) {
        check(r.left, y);
        check(r.right, y);
    }
    return wrong;
}

class Tour : public ::testing::Test {
  protected:
    void SetUp() override {
        power_on_toolkit();
        select_video_segment();
    }
};

TEST_F(Tour, FramesScreenKeepsItsTextInsideTheFrames) {
    // What a resize left on row 24 of the terminal, standing in for what the PC held there.
    for (int x = 0; x < 80; ++x) put_cell(static_cast<i16>(x), 24, 0xCD, 0x3F);
    fake_pc::type_key(0x3920);
    EXPECT_TRUE(frames_screen());
    // The shadow examples, and the boxes of a line style and of a tee style.
    const rect windows[] = {{2, 15, 37, 20}, {42, 15, 77, 20}, {1, 3, 12, 7}, {40, 10, 51, 14}};
    for (const rect& w : windows) {
        EXPECT_EQ(frame_cells_overwritten(w), "") << "window from column " << w.left << ":\n"
                                                  << fake_pc::row_text(w.top + 3);
    }
    EXPECT_EQ(fake_pc::row_text(18, 4, 29), "the cells dark grey on black,");
    EXPECT_EQ(fake_pc::row_text(24), std::string(80, ' '));
    for (int x = 0; x < 80; ++x) EXPECT_EQ(fake_pc::attr_at(x, 24), 0x07) << x;
}

// Inside the frame's edge a blank column on either side: no line of text runs up to the frame.
std::string margin_cells_written(const rect& r) {
    std::string wrong;
    for (int y = r.top + 1; y < r.bottom; ++y) {
        for (int x : {r.left + 1, r.right - 1}) {
            if (fake_pc::char_at(x, y) != ' ')
                wrong += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
        }
    }
    return wrong;
}

// Typing first replaces a field's text; an empty answer keeps the text it holds.
void answer_field(const char* text) {
    for (const char* c = text; *c != 0; ++c)
        fake_pc::type_key(static_cast<std::uint16_t>(keystroke_words::of_byte(*c)));
    fake_pc::type_key(0x1C0D);
}

TEST_F(Tour, FormAndClockKeepTheirTextOffTheFrames) {
    struct answers {
        const char *name, *city, *board;
    };
    // The texts the form starts with, and every field filled to its length, which the greeting
    // quotes in one line.
    const answers cases[] = {
        {"", "", ""},
        {"WWWWWWWWWWWWWWWWWWWWWWWW", "MMMMMMMMMMMMMMMMMMMM", "99"},
    };
    const rect form{10, 3, 69, 18};
    for (const answers& a : cases) {
        SCOPED_TRACE(a.name);
        power_on_toolkit();
        select_video_segment();
        for (const char* text : {a.name, a.city, a.board}) answer_field(text);
        fake_pc::type_key(0x1C0D);  // past the greeting
        EXPECT_TRUE(form_screen());
        EXPECT_EQ(frame_cells_overwritten(form, true), "");
        EXPECT_EQ(margin_cells_written(form), "") << fake_pc::row_text(16);
    }

    power_on_toolkit();
    select_video_segment();
    fake_pc::type_key(0x1C0D);
    EXPECT_TRUE(clock_screen());
    const rect clock{6, 3, 73, 20};
    EXPECT_EQ(frame_cells_overwritten(clock, true), "");
    EXPECT_EQ(margin_cells_written(clock), "") << fake_pc::row_text(19);
}

// Each opening's name, played by its letter, sits inside its window with the frame whole; the
// longest names (d and f) are the ones that used to run over it.
TEST_F(Tour, EveryOpeningsNameFitsItsWindow) {
    const rect window{42, 5, 76, 18};
    for (char letter = 'a'; letter <= 'n'; ++letter) {
        SCOPED_TRACE(std::string(1, letter));
        power_on_toolkit();
        select_video_segment();
        fake_pc::type_key(static_cast<std::uint16_t>(keystroke_words::of_byte(letter)));
        fake_pc::type_key(0x1C0D);
        EXPECT_TRUE(openings_screen());
        EXPECT_EQ(frame_cells_overwritten(window), "") << fake_pc::row_text(11);
        EXPECT_EQ(frame_cells_overwritten({1, 2, 38, 19}, true), "") << "the menu";
        // The name has a blank beside it on either side, inside the frame.
        EXPECT_EQ(fake_pc::char_at(window.left + 1, 11), ' ') << fake_pc::row_text(11);
        EXPECT_EQ(fake_pc::char_at(window.right - 1, 11), ' ') << fake_pc::row_text(11);
    }
}

// The key viewer's list, after keys the old viewer could not name.
TEST_F(Tour, KeyViewerNamesTheKeysTyped) {
    const struct {
        std::uint16_t word;
        const char* name;
    } keys[] = {{0x3000, "Alt-B"}, {0x5800, "Shift-F5"},  {0x1E01, "Ctrl-A"},   {0x8500, "F11"},
                {0x48E0, "Up"},    {0x4800, "keypad Up"}, {0x9D00, "Alt-Right"}};
    for (const auto& k : keys) fake_pc::type_key(k.word);
    fake_pc::type_key(0x011B);
    EXPECT_FALSE(keys_screen());
    const int count = sizeof keys / sizeof keys[0];
    for (int i = 0; i < count; ++i) {
        std::string name = keys[i].name;
        EXPECT_EQ(fake_pc::row_text(19 - (count - 1 - i), 40, static_cast<int>(name.size()) + 1),
                  name + " ");
    }
}

// Every word of the BIOS tables, as the keyboard makes them: each key alone and with Shift, Ctrl
// and Alt, every ASCII byte typed, and with Ctrl and Alt.
std::vector<std::uint16_t> every_keystroke_word() {
    std::vector<std::uint16_t> words;
    for (int k = 0; k < keystroke_words::key_count; ++k)
        for (unsigned m : {0u, keystroke_words::shift, keystroke_words::ctrl, keystroke_words::alt})
            words.push_back(keystroke_words::of_key(static_cast<keystroke_words::key>(k), m));
    for (int c = 0; c < 128; ++c) {
        auto byte = static_cast<unsigned char>(c);
        words.push_back(keystroke_words::of_byte(byte));
        words.push_back(keystroke_words::alt_of_byte(byte));
        if (std::uint16_t w = keystroke_words::ctrl_of_byte(byte)) words.push_back(w);
    }
    words.push_back(keystroke_words::esc_word);
    words.push_back(keystroke_words::alt_esc_word);
    return words;
}

TEST(KeyNames, EveryKeystrokeWordHasANameOfItsOwn) {
    std::map<std::string, std::uint16_t> named;
    for (std::uint16_t word : every_keystroke_word()) {
        char name[33];
        std::memset(name, 'Z', sizeof name);
        name_keystroke(word, name);
        SCOPED_TRACE(::testing::Message() << std::hex << word << "h: " << name);
        ASSERT_LT(std::strlen(name), sizeof name);
        EXPECT_NE(std::string(name), "");
        EXPECT_EQ(std::string(name).find("character "), std::string::npos);
        EXPECT_EQ(std::string(name).find("scan code "), std::string::npos);
        auto [at, added] = named.emplace(name, word);
        EXPECT_TRUE(added || at->second == word) << "also the name of " << at->second;
    }
}

TEST(KeyNames, NamesAsTheKeyboardShowsThem) {
    const struct {
        std::uint16_t word;
        const char* name;
    } cases[] = {
        {0x1E61, "A"},
        {0x1E41, "Shift-A"},
        {0x0221, "Shift-1"},
        {0x1E01, "Ctrl-A"},
        {0x1E00, "Alt-A"},
        {0x3000, "Alt-B"},
        {0x7800, "Alt-1"},
        {0x8300, "Alt-="},
        {0x1A1B, "Ctrl-["},
        {0x3B00, "F1"},
        {0x4400, "F10"},
        {0x5800, "Shift-F5"},
        {0x6700, "Ctrl-F10"},
        {0x6800, "Alt-F1"},
        {0x8C00, "Alt-F12"},
        {0x8800, "Shift-F12"},
        {0x48E0, "Up"},
        {0x8DE0, "Ctrl-Up"},
        {0x9800, "Alt-Up"},
        {0x4800, "keypad Up"},
        {0x8D00, "Ctrl-keypad Up"},
        {0x4C00, "keypad Begin"},
        {0x4F31, "keypad 1"},
        {0xE00D, "keypad Enter"},
        {0x1C0D, "Enter"},
        {0x011B, "Esc"},
        {0x0F00, "Shift-Tab"},
        {0x3920, "Space"},
        {0x0082, "character 82h"},
    };
    for (const auto& c : cases) {
        char name[33];
        name_keystroke(c.word, name);
        EXPECT_EQ(std::string(name), c.name) << std::hex << c.word;
    }
}

// The mouse screen: a press on the window's frame drags it, what it covered comes back where it
// leaves, and a press inside it or on the desktop moves nothing.
TEST_F(Tour, MouseScreenDragsTheWindowByItsFrame) {
    const std::uint8_t left = 1;
    fake_pc::push_mouse(30, 15, left);  // inside the window, off its frame: nothing
    fake_pc::push_mouse(32, 15, left);
    fake_pc::push_mouse(32, 15, 0);
    fake_pc::push_mouse(25, 13, left);  // its left edge, dragged 10 right and 4 up
    fake_pc::push_mouse(30, 11, left);
    fake_pc::push_mouse(35, 9, left);
    fake_pc::push_mouse(35, 9, 0);
    fake_pc::type_key(0x1C0D);
    EXPECT_TRUE(mouse_screen());
    EXPECT_EQ(frame_cells_overwritten({35, 7, 64, 13}, true), "");
    EXPECT_EQ(fake_pc::row_text(7, 37, 22), " drag me by the frame ");
    // Where the window and its shadow stood and nothing stands now: the desktop again.
    EXPECT_EQ(fake_pc::char_at(25, 11), 0xB0);
    EXPECT_EQ(fake_pc::attr_at(25, 11), desktop_attr);
    EXPECT_EQ(fake_pc::char_at(40, 17), 0xB0);
    EXPECT_EQ(fake_pc::attr_at(56, 18), desktop_attr) << "the old shadow's corner";
    EXPECT_EQ(fake_pc::row_text(5, 4, 28), " left presses so far: 2     ");
}

// Dragged up as far as the mouse goes, the window stops below the lines that tell the mouse's
// state, which would otherwise be written over its top frame.
TEST_F(Tour, MouseScreenKeepsTheWindowBelowItsInfoLines) {
    const std::uint8_t left = 1;
    fake_pc::push_mouse(25, 13, left);  // its left edge, dragged to row 1
    fake_pc::push_mouse(25, 3, left);
    fake_pc::push_mouse(25, 1, left);
    fake_pc::push_mouse(25, 1, 0);
    fake_pc::type_key(0x1C0D);
    EXPECT_TRUE(mouse_screen());
    EXPECT_EQ(frame_cells_overwritten({25, 6, 54, 12}, true), "");
    for (int x : {25, 26, 49, 54}) {
        EXPECT_TRUE(is_frame_char(fake_pc::char_at(x, 6))) << "top frame at column " << x;
    }
    EXPECT_EQ(fake_pc::row_text(6, 27, 22), " drag me by the frame ");
    EXPECT_EQ(fake_pc::row_text(3, 4, 34), " mouse_state(): column 25  row  1 ");
}

TEST_F(Tour, MouseScreenWithoutAMouseSaysSo) {
    fake_pc::set_mouse_buttons(0);
    fake_pc::type_key(0x1C0D);
    EXPECT_TRUE(mouse_screen());
    EXPECT_EQ(fake_pc::row_text(3, 4, 11), " No mouse: ");
}

}  // namespace
