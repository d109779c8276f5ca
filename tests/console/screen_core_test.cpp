// The toolkit's core on the fake front: the screen segment, single cells and their 16-bit offsets,
// aligned and formatted text, the key codes and the push-back slot.
#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "pc/fake/fake_pc.h"
#include "tests/console/patterned_screen.h"

namespace {

using ScreenCore = PatternedScreen;

TEST_F(ScreenCore, VideoSegmentFollowsTheMode) {
    const struct {
        u8 mode;
        u16 segment;
    } cases[] = {{0, 0xB800}, {1, 0xB800}, {2, 0xB800}, {3, 0xB800}, {7, 0xB000}, {0x87, 0xB800}};
    for (const auto& c : cases) {
        fake_pc::set_video_mode(c.mode);
        EXPECT_EQ(get_video_mode(), c.mode);
        select_video_segment();
        EXPECT_EQ(video_segment, c.segment) << "mode " << int(c.mode);
    }
}

// Before select_video_segment the segment is 0, which holds no screen: writes go nowhere.
TEST_F(ScreenCore, NoSegmentSelectedWritesNothing) {
    video_segment = 0;
    put_cell(0, 0, 'X', 0x1F);
    print_at(10, 10, "text", 0x1F);
    EXPECT_TRUE(changed_cells().empty());
}

TEST_F(ScreenCore, PutCellAtTheCornersWritesTheEndBytes) {
    put_cell(0, 0, 0x1241, 0x341F);  // only the low bytes reach the screen
    put_cell(79, 24, 'Z', 0x9E);
    EXPECT_EQ(fake_pc::screen()[0], 0x41);
    EXPECT_EQ(fake_pc::screen()[1], 0x1F);
    EXPECT_EQ(fake_pc::screen()[3998], 'Z');
    EXPECT_EQ(fake_pc::screen()[3999], 0x9E);
    EXPECT_EQ(changed_cells(), (cell_list{{0, 0}, {79, 24}}));
}

// The offset is y * 160 + x * 2 in 16 bits: coordinates off the screen land where that offset
// points, or nowhere when it falls outside the page, and never touch another cell.
TEST_F(ScreenCore, CellOffsetsWrapInSixteenBits) {
    const struct {
        i16 x, y;
        cell_list cells;
    } cases[] = {
        {80, 0, {{0, 1}}},
        {-1, 1, {{79, 0}}},
        {0, 25, {}},
        {-1, 0, {}},
        {48, 409, {{0, 0}}},         // 65440 + 96 wraps to offset 0
        {-20, 410, {{12, 0}}},       // 65600 - 40 wraps to offset 24
        {-32768, -32768, {{0, 0}}},  // -5308416 is a multiple of 65536
        {32767, 32767, {}},          // 65374: past the page
        {-32767, 0, {{1, 0}}},       // -65534 wraps to offset 2
        {0, 32767, {}},              // 65376: past the page
    };
    for (const auto& c : cases) {
        SetUp();
        put_cell(c.x, c.y, '#', 0x1F);
        EXPECT_EQ(changed_cells(), c.cells) << c.x << "," << c.y;
    }
}

TEST_F(ScreenCore, SetCursorPassesTheLowBytes) {
    set_cursor(12, 4);
    EXPECT_EQ(fake_pc::cursor_x(), 12);
    EXPECT_EQ(fake_pc::cursor_y(), 4);
    set_cursor(0x0105, 0x0203);
    EXPECT_EQ(fake_pc::cursor_x(), 5);
    EXPECT_EQ(fake_pc::cursor_y(), 3);
}

struct print_case {
    i16 align;
    i16 x, y;
    const char* text;
    cell_list cells;  // where the text's characters land, in order
    int dropped = 0;  // characters that fell before the page
};

TEST_F(ScreenCore, PrintAtAlignsAndWraps) {
    const print_case cases[] = {
        {1, 78, 5, "abc", {{78, 5}, {79, 5}, {0, 6}}},  // on past column 79
        {0, 40, 5, "abc", {{40, 5}, {41, 5}, {42, 5}}},
        {4, 40, 5, "abc", {{40, 5}, {41, 5}, {42, 5}}},
        {255, 40, 5, "abc", {{40, 5}, {41, 5}, {42, 5}}},
        {2, 40, 5, "ABCDE", {{37, 5}, {38, 5}, {39, 5}, {40, 5}, {41, 5}}},
        {2, 40, 5, "ABCD", {{37, 5}, {38, 5}, {39, 5}, {40, 5}}},
        {2, 40, 5, "A", {{39, 5}}},
        {3, 40, 5, "abc", {{37, 5}, {38, 5}, {39, 5}}},  // column 40 is not written
        {3, 1, 6, "abc", {{78, 5}, {79, 5}, {0, 6}}},    // back onto the row above
        {1, 78, 24, "abcde", {{78, 24}, {79, 24}}},      // the rest falls off the page
        {3, 2, 0, "abcd", {{0, 0}, {1, 0}}, 2},          // the start falls before the page
    };
    for (const print_case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "align " << c.align << " \"" << c.text << "\" at " << c.x << "," << c.y);
        SetUp();
        set_text_align(c.align);
        print_at(c.x, c.y, c.text, 0x11F);
        EXPECT_EQ(changed_cells(), c.cells);
        for (std::size_t i = 0; i < c.cells.size(); ++i) {
            auto [x, y] = c.cells[i];
            EXPECT_EQ(fake_pc::char_at(x, y), c.text[c.dropped + i]) << x << "," << y;
            EXPECT_EQ(fake_pc::attr_at(x, y), 0x1F) << x << "," << y;
        }
        EXPECT_EQ(fake_pc::cursor_x(), 0);  // writing text never moves the cursor
        EXPECT_EQ(fake_pc::cursor_y(), 0);
    }
}

TEST_F(ScreenCore, EmptyTextWritesNothingInAnyAlignment) {
    for (i16 align : {0, 1, 2, 3, 4}) {
        set_text_align(align);
        print_at(40, 5, "", 0x1F);
        printf_at(40, 5, 0x1F, "%s", "");
        EXPECT_TRUE(changed_cells().empty()) << "align " << align;
    }
}

TEST_F(ScreenCore, SetTextAlignKeepsTheLowByte) {
    set_text_align(0x0102);
    EXPECT_EQ(text_align, 2);
    print_at(40, 5, "A", 0x1F);
    EXPECT_EQ(changed_cells(), (cell_list{{39, 5}}));
}

TEST_F(ScreenCore, TextLength) {
    EXPECT_EQ(text_length(""), 0);
    EXPECT_EQ(text_length("X:%2d"), 5);
    EXPECT_EQ(text_length("\xFF\x80z"), 3);  // bytes above 7Fh count like any other
}

TEST_F(ScreenCore, PrintfAtFormatsThenAligns) {
    printf_at(10, 22, 31, "%2d", 5);
    EXPECT_EQ(fake_pc::row_text(22, 10, 2), " 5");
    EXPECT_EQ(changed_cells(), (cell_list{{10, 22}, {11, 22}}));
    EXPECT_EQ(fake_pc::attr_at(10, 22), 31);

    SetUp();
    printf_at(10, 22, 31, "X:%2d(%2d) Y:%2d(%2d)", 3, 14, 5, 7);
    EXPECT_EQ(fake_pc::row_text(22, 10, 17), "X: 3(14) Y: 5( 7)");
    EXPECT_EQ(changed_cells().size(), 17u);

    SetUp();
    set_text_align(3);
    printf_at(40, 5, 31, "%d", 123);
    EXPECT_EQ(changed_cells(), (cell_list{{37, 5}, {38, 5}, {39, 5}}));
}

// The formatting buffer holds 127 characters: a longer text is cut there.
TEST_F(ScreenCore, PrintfAtCutsAt127Characters) {
    const std::string long_text(300, 'Q');
    printf_at(0, 0, 0x1F, "%s", long_text.c_str());
    cell_list want;
    for (int i = 0; i < 127; ++i) want.emplace_back(i % 80, i / 80);
    EXPECT_EQ(changed_cells(), want);
    EXPECT_EQ(fake_pc::char_at(46, 1), 'Q');
}

// Keystroke words of the standard service and the key codes they give.
TEST_F(ScreenCore, KeyCodesFromKeystrokeWords) {
    const struct {
        const char* name;
        u16 word, code;
    } cases[] = {
        {"a", 0x1E61, 0x0061},
        {"Alt-X", 0x2D00, 0x2D00},
        {"Enter", 0x1C0D, 0x000D},
        {"Esc", 0x011B, 0x001B},
        {"Backspace", 0x0E08, 0x0008},
        {"F2", 0x3C00, 0x3C00},
        {"F10", 0x4400, 0x4400},
        {"keypad Up", 0x4800, 0x4800},
        {"grey Up", 0x48E0, 0x4800},
        {"grey Del", 0x53E0, 0x5300},
        {"keypad Enter", 0xE00D, 0x000D},
        {"Alt-3", 0x7A00, 0x7A00},
        {"0xE0 typed", 0x00E0, 0x00E0},
        {"0xFF typed", 0x00FF, 0x00FF},
        {"empty word", 0x0000, 0},
    };
    for (const auto& c : cases) {
        fake_pc::type_key(c.word);
        EXPECT_EQ(read_key(), c.code) << c.name;
    }
    EXPECT_EQ(fake_pc::keys_waiting(), 0u);
}

TEST_F(ScreenCore, PushedBackKeyComesFirstWithoutTouchingTheKeyboard) {
    fake_pc::type_key(0x1E61);
    EXPECT_EQ(unread_key(0x4B00), 0x4B00);
    EXPECT_EQ(key_slot_empty, 0);
    EXPECT_EQ(read_key(), 0x4B00);
    EXPECT_EQ(key_slot_empty, 1);
    EXPECT_EQ(fake_pc::keys_waiting(), 1u);
    EXPECT_EQ(read_key(), 0x0061);
    EXPECT_THROW(read_key(), fake_pc::keyboard_empty);  // the next read waits for a keystroke
}

TEST_F(ScreenCore, OneSlotOnly) {
    fake_pc::type_key(0x2C7A);
    unread_key('a');
    unread_key('b');  // a is lost
    EXPECT_EQ(read_key(), 'b');
    EXPECT_EQ(read_key(), 'z');
    EXPECT_THROW(read_key(), fake_pc::keyboard_empty);
}

TEST_F(ScreenCore, PushedBackZeroIsAKey) {
    unread_key(0);
    EXPECT_EQ(read_key(), 0);
    EXPECT_THROW(read_key(), fake_pc::keyboard_empty);
}

}  // namespace
