// The one-line field editor on the fake front: key sequences against the caller's text, the
// screen row and the cursor.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "console/console.h"
#include "pc/fake/fake_pc.h"
#include "tests/console/toolkit_state.h"

namespace {

// Extended keystroke words. Characters are typed with scan code 0, as Alt and the keypad enter
// them; the key code is the character either way.
constexpr u16 enter = 0x1C0D;
// The low byte is the character and the high byte the scan code. The editor's result for this key
// is the low byte alone, 0x1B.
constexpr u16 esc = 0x011B;
constexpr u16 backspace = 0x0E08;
constexpr u16 tab = 0x0F09;
// Keys without a character have 0 in the low byte, so the scan code in the high byte tells them
// apart.
constexpr u16 home = 0x4700;
// Same scan code as home but 0xE0 in the low byte; it must act as the same key.
constexpr u16 grey_home = 0x47E0;
constexpr u16 up = 0x4800;
constexpr u16 left = 0x4B00;
constexpr u16 right = 0x4D00;
constexpr u16 end = 0x4F00;
constexpr u16 ins = 0x5200;
constexpr u16 del = 0x5300;
constexpr u16 f1 = 0x3B00;

constexpr i16 field_x = 10;
constexpr i16 field_y = 5;
constexpr i16 field_attr = 31;

class LineEditor : public ::testing::Test {
  protected:
    // The table tests also call this by hand before each case, so that no text, key or cursor
    // position carries over from the case before.
    void SetUp() override {
        power_on_toolkit();
        select_video_segment();
        // Dots around the field show every cell that a routine blanks or leaves alone.
        for (i16 x = 0; x < 80; ++x) put_cell(x, field_y, '.', 7);
    }

    // Queues the whole sequence before the editor is called, because the fake keyboard throws on
    // an empty buffer instead of waiting.
    static void type(const std::vector<u16>& keys) {
        for (u16 k : keys) fake_pc::type_key(k);
    }

    // Eight cells are more than the five characters most cases allow, so the dots at the end show
    // that nothing was drawn past the field.
    static std::string field_row() { return fake_pc::row_text(field_y, field_x, 8); }
};

// The two colours change places and each keeps three bits. For 31 (0x1F), background 1 becomes the
// foreground and foreground F, less intensity, becomes background 7: 0x71, or 113. For 142 (0x8E),
// blink and intensity both go, which leaves 0x60, or 96. Bits above the low byte are dropped, so
// 0x0100 gives 0.
TEST(SwapAttr, ExchangesColoursAndClearsIntensityAndBlink) {
    const struct {
        i16 attr, swapped;
    } cases[] = {{31, 113}, {7, 112}, {142, 96}, {0xFF, 0x77}, {0x70, 0x07}, {0x0100, 0}};
    for (const auto& c : cases) EXPECT_EQ(swap_attr(c.attr), c.swapped) << c.attr;
}

// Deleting needs an index from 0 to length - 1, while inserting also takes the length itself,
// which appends: at 3 in "abc" a delete does nothing and an insert gives "abc ". An index outside
// the range changes nothing.
TEST(StringGaps, DeleteCharAndInsertSpace) {
    const struct {
        bool insert;
        const char* text;
        i16 index;
        const char* result;
    } cases[] = {
        {false, "abc", 0, "bc"},  {false, "abc", 2, "ab"},   {false, "abc", 3, "abc"},
        {false, "", 0, ""},       {false, "abc", -1, "abc"}, {false, "abc", 4, "abc"},
        {true, "abc", 0, " abc"}, {true, "abc", 1, "a bc"},  {true, "abc", 3, "abc "},
        {true, "", 0, " "},       {true, "abc", -1, "abc"},  {true, "abc", 4, "abc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.insert ? "insert " : "delete ") << '"' << c.text << "\" at " << c.index);
        // Exactly the bytes the caller must provide, then a guard that must stay intact.
        const std::size_t stated = std::strlen(c.text) + (c.insert ? 2 : 1);
        // For "abc" the stated size is 4 bytes for a delete, the text and its terminator, and 5
        // for an insert, which lengthens the text by one.
        char buffer[16];
        std::memset(buffer, '#', sizeof buffer);
        std::memcpy(buffer, c.text, std::strlen(c.text) + 1);
        if (c.insert)
            insert_space(buffer, c.index);
        else
            delete_char(buffer, c.index);
        EXPECT_STREQ(buffer, c.result);
        for (std::size_t i = stated; i < sizeof buffer; ++i) EXPECT_EQ(buffer[i], '#') << i;
    }
}

struct EditCase {
    const char* name;
    const char* text;
    i16 max_length;
    // Where the cursor starts in the text. It may lie outside the text, and is then clipped to 0
    // or to the length.
    i16 index;
    std::vector<u16> keys;
    // The character code of the key that ended editing, 0x0D for Enter or 0x1B for Esc.
    u16 result;
    const char* text_after;  // the caller's text on return
    const char* row;         // 8 cells from the field's first
    int cursor;              // column of the cursor on return
};

// The cursor column is field_x plus the index. Inserting X at index 1 of "abc" moves the index to
// 2, hence column 12; a full text of 5 leaves it at 15, one past the last character. In the Esc
// case the screen and the text part ways: X makes "abcX", two Backspaces cut it to "ab" and blank
// two cells, yet the caller still has "abc".
const EditCase edit_cases[] = {
    {"insert before the cursor", "abc", 5, 1, {'X', enter}, 0x0D, "aXbc", "aXbc....", 12},
    {"insert into a full text drops its last character",
     "abcde",
     5,
     2,
     {'X', enter},
     0x0D,
     "abXcd",
     "abXcd...",
     13},
    {"typing stops at the maximum length",
     "",
     5,
     0,
     {'a', 'b', 'c', 'd', 'e', 'f', 'g', enter},
     0x0D,
     "abcde",
     "abcde...",
     15},
    {"overwrite lengthens at the end",
     "abc",
     5,
     3,
     {ins, 'X', enter},
     0x0D,
     "abcX",
     "abcX....",
     14},
    {"overwrite replaces under the cursor",
     "abc",
     5,
     1,
     {ins, 'X', enter},
     0x0D,
     "aXc",
     "aXc.....",
     12},
    {"Ins twice is insert again",
     "abc",
     5,
     1,
     {ins, ins, 'X', enter},
     0x0D,
     "aXbc",
     "aXbc....",
     12},
    {"insert at the maximum length changes nothing",
     "abcde",
     5,
     5,
     {'X', enter},
     0x0D,
     "abcde",
     "abcde...",
     15},
    {"overwrite at the maximum length changes nothing",
     "abcde",
     5,
     5,
     {ins, 'X', enter},
     0x0D,
     "abcde",
     "abcde...",
     15},
    {"Enter without changes", "abc", 5, 0, {enter}, 0x0D, "abc", "abc.....", 10},
    {"Esc after changes leaves the caller's text",
     "abc",
     5,
     3,
     {'X', backspace, backspace, esc},
     0x1B,
     "abc",
     "ab  ....",
     12},
    {"Home and Left stop at 0",
     "abc",
     5,
     2,
     {home, left, 'X', enter},
     0x0D,
     "Xabc",
     "Xabc....",
     11},
    {"grey Home reads as Home", "abc", 5, 3, {grey_home, 'X', enter}, 0x0D, "Xabc", "Xabc....", 11},
    {"Left stops at 0", "abc", 5, 1, {left, left, 'X', enter}, 0x0D, "Xabc", "Xabc....", 11},
    {"End and Right stop at the length",
     "abc",
     5,
     0,
     {end, right, 'X', enter},
     0x0D,
     "abcX",
     "abcX....",
     14},
    {"Right stops at the length",
     "abc",
     5,
     1,
     {right, right, right, 'X', enter},
     0x0D,
     "abcX",
     "abcX....",
     14},
    {"Backspace at 0 deletes nothing, blanks after the text",
     "abc",
     5,
     0,
     {backspace, enter},
     0x0D,
     "abc",
     "abc ....",
     10},
    {"Backspace at the end", "abc", 5, 3, {backspace, enter}, 0x0D, "ab", "ab .....", 12},
    {"Backspace inside the text", "abc", 5, 1, {backspace, enter}, 0x0D, "bc", "bc .....", 10},
    {"Backspace on an empty text writes no blank",
     "",
     5,
     0,
     {backspace, enter},
     0x0D,
     "",
     "........",
     10},
    {"Del inside the text", "abc", 5, 0, {del, enter}, 0x0D, "bc", "bc .....", 10},
    {"Del at the end blanks under the cursor",
     "abc",
     5,
     3,
     {del, enter},
     0x0D,
     "abc",
     "abc ....",
     13},
    {"keys outside the table are ignored",
     "abc",
     5,
     1,
     {tab, up, f1, 0x0001, enter},
     0x0D,
     "abc",
     "abc.....",
     11},
    {"character 0xFF is a character", "", 5, 0, {0x00FF, enter}, 0x0D, "\xFF", "\xFF.......", 11},
    {"maximum length 0 drops every character",
     "",
     0,
     0,
     {'a', 'b', enter},
     0x0D,
     "",
     "........",
     10},
    {"start index beyond the text is clipped to its end",
     "abc",
     5,
     9,
     {'X', enter},
     0x0D,
     "abcX",
     "abcX....",
     14},
    {"negative start index is clipped to 0",
     "abc",
     5,
     -4,
     {'X', enter},
     0x0D,
     "Xabc",
     "Xabc....",
     11},
};

TEST_F(LineEditor, EditFieldKeySequences) {
    for (const EditCase& c : edit_cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Sixteen zeroed bytes leave room for the longest case, 5 characters and the terminator.
        char text[16] = {};
        std::strcpy(text, c.text);
        type(c.keys);
        EXPECT_EQ(edit_field(field_x, field_y, text, c.max_length, c.index, field_attr), c.result);
        EXPECT_STREQ(text, c.text_after);
        EXPECT_EQ(field_row(), c.row);
        EXPECT_EQ(fake_pc::cursor_x(), c.cursor);
        EXPECT_EQ(fake_pc::cursor_y(), field_y);
        // The ending key is the last in each list, so a key left over means that editing stopped
        // too early.
        EXPECT_EQ(fake_pc::keys_waiting(), 0u);
    }
}

TEST_F(LineEditor, TextAndBlanksTakeTheFieldAttribute) {
    char text[8] = "abc";
    // Backspace at index 3 removes the c and blanks its cell at offset 2. The cell at offset 3 is
    // still a dot in attribute 7.
    type({backspace, enter});
    edit_field(field_x, field_y, text, 5, 3, field_attr);
    EXPECT_EQ(fake_pc::attr_at(field_x, field_y), field_attr);
    EXPECT_EQ(fake_pc::attr_at(field_x + 2, field_y), field_attr);  // the blank
    EXPECT_EQ(fake_pc::attr_at(field_x + 3, field_y), 7);
}

// Only Enter and Esc end editing: with no key left the fake keyboard throws from the read.
TEST_F(LineEditor, OnlyEnterOrEscEndsEditing) {
    char text[8] = "";
    // With a maximum length of 0 both characters are dropped, and the other two keys do nothing.
    // If one of the four ended editing, the call would return and the expected exception would be
    // missing.
    type({'a', 'b', tab, up});
    EXPECT_THROW(edit_field(field_x, field_y, text, 0, 0, field_attr), fake_pc::keyboard_empty);
    EXPECT_STREQ(text, "");
}

TEST_F(LineEditor, InsAlternatesTheCursorShapes) {
    const struct {
        u8 mode;
        std::vector<u16> keys;
        // Scan lines of the cursor. Insert has the taller shape, 4 to 7 in mode 3 and 10 to 13 in
        // mode 7; overwrite keeps only the last two lines.
        u8 start, end;
    } cases[] = {
        {3, {enter}, 4, 7},   {3, {ins, enter}, 6, 7},   {3, {ins, ins, enter}, 4, 7},
        {7, {enter}, 10, 13}, {7, {ins, enter}, 12, 13}, {7, {ins, ins, enter}, 10, 13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "mode " << int(c.mode) << ", " << c.keys.size() - 1 << " Ins");
        fake_pc::reset();
        fake_pc::set_video_mode(c.mode);
        // Comes after the mode is set, as text memory in mode 7 lies at another segment than in
        // mode 3.
        select_video_segment();
        char text[8] = "abc";
        type(c.keys);
        edit_field(field_x, field_y, text, 5, 0, field_attr);
        EXPECT_EQ(fake_pc::cursor_start(), c.start);
        EXPECT_EQ(fake_pc::cursor_end(), c.end);
    }
}

// Whatever the maximum length and the text, the caller's buffer is read and written only within
// its stated max_length + 1 bytes, and the field never grows past 80 characters.
TEST_F(LineEditor, EditFieldClipsToTheStatedBuffer) {
    const struct {
        const char* name;
        i16 max_length;
        std::size_t text_chars;  // 'a's in the caller's text
        // The maximum length plus one for the terminator, so 3 gives 4 and 100 gives 101; a
        // negative length gives 0 bytes.
        std::size_t stated;      // bytes the caller's buffer is stated to hold
        std::size_t chars_after;
    } cases[] = {
        {"text longer than the maximum length", 3, 10, 4, 3},
        {"maximum length over 80", 100, 90, 101, 80},
        {"negative maximum length", -5, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        char buffer[128];
        std::memset(buffer, '#', sizeof buffer);
        std::memset(buffer, 'a', c.text_chars);
        buffer[c.text_chars] = 0;
        char before[128];
        // Snapshot to compare with afterwards, since the bytes past the stated size hold a mix of
        // a's, a terminator and # marks.
        std::memcpy(before, buffer, sizeof buffer);
        // End goes to the end of the clipped text, where it is already full, so the b must be
        // dropped.
        type({end, 'b', enter});
        // Starts at column 0 so that a field of 80 characters fills the row exactly.
        edit_field(0, field_y, buffer, c.max_length, 0, field_attr);
        // With no stated bytes the text is not the editor's to change, so its length says nothing;
        // the comparison below then covers the whole buffer.
        if (c.stated > 0) {
            EXPECT_EQ(std::strlen(buffer), c.chars_after);
        }
        EXPECT_EQ(std::memcmp(buffer + c.stated, before + c.stated, sizeof buffer - c.stated), 0);
        // The cell just after the field's last character was never drawn.
        EXPECT_NE(fake_pc::char_at(c.chars_after % 80, field_y + c.chars_after / 80), 'a');
    }
}

// A negative maximum length states a buffer of no bytes at all, so even a null text must do.
TEST_F(LineEditor, NegativeMaximumLengthNeverTouchesTheText) {
    type({'a', enter});
    EXPECT_EQ(edit_field(field_x, field_y, nullptr, -1, 0, field_attr), 0x0D);
    type({'a', 'b', enter});
    // The lowest i16 value, whose negation does not fit in an i16.
    EXPECT_EQ(input_field(field_x, field_y, nullptr, -32768, field_attr), 0x0D);
    EXPECT_EQ(field_row(), "........");
}

TEST_F(LineEditor, RightAlignmentShiftsTheTextButNotTheCursor) {
    text_align = 3;
    char text[8] = "abc";
    type({enter});
    edit_field(field_x, field_y, text, 5, 0, field_attr);
    // The text takes columns 7 to 9, just left of field_x, and the dots from column 10 on are
    // untouched. The cursor still counts from field_x, so index 0 is column 10.
    EXPECT_EQ(fake_pc::row_text(field_y, field_x - 3, 6), "abc...");
    EXPECT_EQ(fake_pc::cursor_x(), field_x);
}

struct InputCase {
    const char* name;
    std::vector<u16> keys;
    u16 result;
    const char* text_after;
    const char* row;
    int cursor;
};

// A character as first key starts a new text, and Esc after it does not bring "hello" back.
// Another first key works on the old text from its end: Left moves the index from 5 to 4, and X
// then gives "hellXo" with the cursor at 15. Rows end in blanks, not dots, because input_field
// clears all 8 cells of the field.
const InputCase input_cases[] = {
    {"a character replaces the text", {'a', enter}, 0x0D, "a", "a       ", 11},
    {"Esc after a first character leaves the text empty", {'a', esc}, 0x1B, "", "a       ", 11},
    {"Left edits the existing text", {left, 'X', enter}, 0x0D, "hellXo", "hellXo  ", 15},
    {"Enter keeps the text", {enter}, 0x0D, "hello", "hello   ", 15},
    {"Esc keeps the text", {esc}, 0x1B, "hello", "hello   ", 15},
    {"Backspace edits from the end", {backspace, enter}, 0x0D, "hell", "hell    ", 14},
};

TEST_F(LineEditor, InputFieldFirstKeyRule) {
    for (const InputCase& c : input_cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        char text[16] = "hello";
        type(c.keys);
        EXPECT_EQ(input_field(field_x, field_y, text, 8, field_attr), c.result);
        EXPECT_STREQ(text, c.text_after);
        EXPECT_EQ(field_row(), c.row);
        EXPECT_EQ(fake_pc::cursor_x(), c.cursor);
        // The swapped colours shown before the first key must be gone by now.
        EXPECT_EQ(fake_pc::attr_at(field_x, field_y), field_attr);
        // Nonzero means that the push-back slot is empty, so no key is left there for the next
        // reader.
        EXPECT_NE(key_slot_empty, 0);
    }
}

// Before the first key the text shows in swapped colours over a blanked field, with the cursor
// just after it; the fake keyboard throws from that first read.
TEST_F(LineEditor, InputFieldShowsTheTextSwappedBeforeTheFirstKey) {
    char text[16] = "hello";
    EXPECT_THROW(input_field(field_x, field_y, text, 8, field_attr), fake_pc::keyboard_empty);
    // The ninth cell is one past the field and must still be a dot.
    EXPECT_EQ(fake_pc::row_text(field_y, field_x, 9), "hello   .");
    EXPECT_EQ(fake_pc::attr_at(field_x, field_y), swap_attr(field_attr));
    // Only the text is swapped; the first blank after it has the plain field attribute.
    EXPECT_EQ(fake_pc::attr_at(field_x + 5, field_y), field_attr);
    EXPECT_EQ(fake_pc::cursor_x(), field_x + 5);
    EXPECT_EQ(fake_pc::cursor_start(), 4);
    EXPECT_STREQ(text, "hello");
}

TEST_F(LineEditor, InputFieldClipsAnOverlongText) {
    char text[16] = "abcdefgh";  // longer than the 3 characters the field allows
    type({enter});
    input_field(field_x, field_y, text, 3, field_attr);
    EXPECT_EQ(fake_pc::row_text(field_y, field_x, 4), "abc.");
    EXPECT_STREQ(text, "abc");
    // Clipping to 3 puts the terminator in text[3], the last of the 4 stated bytes; this one lies
    // beyond them and must keep its old value.
    EXPECT_EQ(text[4], 'e');
}

}  // namespace
