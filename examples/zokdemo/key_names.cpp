// The names of the keystroke words, from the layout of the keyboard: the scan codes of the main
// block, the ranges of the function keys, and the cursor keys with their Ctrl and Alt words.
#include "examples/zokdemo/key_names.h"

namespace {

// The legend of the main block's key at each scan code from 02h to 35h ('\0': none there).
const char main_block[] = "1234567890-=\0\0QWERTYUIOP[]\0\0ASDFGHJKL;'`\0\\ZXCVBNM,./";
constexpr u8 main_block_first = 0x02;

char legend(u8 scan) {
    if (scan < main_block_first || scan >= main_block_first + sizeof main_block - 1) return 0;
    return main_block[scan - main_block_first];
}

// The cursor keys and their words' scan codes: alone (with E0h from the separate block, with 00h
// from the keypad with Num Lock off), with Ctrl, with Alt (the separate block only).
struct cursor_key {
    const char* name;
    u8 plain, ctrl, alt;
};
// clang-format off
const cursor_key cursor_keys[] = {
    {"Up", 0x48, 0x8D, 0x98},        {"Down", 0x50, 0x91, 0xA0},
    {"Left", 0x4B, 0x73, 0x9B},      {"Right", 0x4D, 0x74, 0x9D},
    {"Home", 0x47, 0x77, 0x97},      {"End", 0x4F, 0x75, 0x9F},
    {"Page Up", 0x49, 0x84, 0x99},   {"Page Down", 0x51, 0x76, 0xA1},
    {"Insert", 0x52, 0x92, 0xA2},    {"Delete", 0x53, 0x93, 0xA3},
    {"Begin", 0x4C, 0x8F, 0},  // the keypad's 5, Num Lock off: only the keypad has it
};
// clang-format on

// The words of no key's name pattern: the Esc, Backspace, Enter and Tab forms and the keypad's
// operators, whole.
struct word_name {
    u16 word;
    const char* name;
};
// clang-format off
const word_name odd_words[] = {
    {0x011B, "Esc"},           {0x0100, "Alt-Esc"},          {0x0E08, "Backspace"},
    {0x0E7F, "Ctrl-Backspace"}, {0x0E00, "Alt-Backspace"},   {0x1C0D, "Enter"},
    {0x1C0A, "Ctrl-Enter"},    {0x1C00, "Alt-Enter"},        {0x0F09, "Tab"},
    {0x0F00, "Shift-Tab"},     {0x9400, "Ctrl-Tab"},         {0xA500, "Alt-Tab"},
    {0x3920, "Space"},         {0x0300, "Ctrl-2"},           {0xE00D, "keypad Enter"},
    {0xE00A, "Ctrl-keypad Enter"}, {0xA600, "Alt-keypad Enter"}, {0xE02F, "keypad /"},
    {0x9500, "Ctrl-keypad /"}, {0xA400, "Alt-keypad /"},     {0x372A, "keypad *"},
    {0x9600, "Ctrl-keypad *"}, {0x3700, "Alt-keypad *"},     {0x4A2D, "keypad -"},
    {0x8E00, "Ctrl-keypad -"}, {0x4A00, "Alt-keypad -"},     {0x4E2B, "keypad +"},
    {0x9000, "Ctrl-keypad +"}, {0x4E00, "Alt-keypad +"},
};
// clang-format on

struct name_builder {
    char* out;
    int length = 0;
    void add(const char* text) {
        while (*text != 0 && length < 32) out[length++] = *text++;
        out[length] = 0;
    }
    void add(char c) {
        char text[2] = {c, 0};
        add(text);
    }
    void add_hex(u8 byte) {
        add("0123456789ABCDEF"[byte >> 4]);
        add("0123456789ABCDEF"[byte & 15]);
    }
};

// F1-F10 at 3Bh, then their Shift, Ctrl and Alt words at 54h, 5Eh and 68h; F11 and F12 at 85h,
// then in pairs at 87h, 89h and 8Bh.
bool name_function_key(u8 scan, name_builder& name) {
    static const char* const prefixes[4] = {"", "Shift-", "Ctrl-", "Alt-"};
    int number = 0, form = 0;
    if (scan >= 0x3B && scan <= 0x44) {
        number = scan - 0x3B + 1;
    } else if (scan >= 0x54 && scan <= 0x71) {
        form = (scan - 0x54) / 10 + 1;
        number = (scan - 0x54) % 10 + 1;
    } else if (scan >= 0x85 && scan <= 0x8C) {
        form = (scan - 0x85) / 2;
        number = (scan - 0x85) % 2 + 11;
    } else {
        return false;
    }
    name.add(prefixes[form]);
    name.add('F');
    if (number >= 10) name.add('1');
    name.add(static_cast<char>('0' + number % 10));
    return true;
}

bool name_cursor_key(u8 scan, u8 ch, name_builder& name) {
    bool grey = ch == 0xE0;
    for (const cursor_key& key : cursor_keys) {
        const char* prefix = nullptr;
        if (scan == key.plain) prefix = "";
        if (scan == key.ctrl) prefix = "Ctrl-";
        if (scan == key.alt && key.alt != 0 && !grey) prefix = "Alt-";  // Alt drops the E0h
        if (prefix == nullptr) continue;
        name.add(prefix);
        if (!grey && scan != key.alt) name.add("keypad ");
        name.add(key.name);
        return true;
    }
    return false;
}

// A key of the main block: its character, Shift's, Ctrl's control character, or Alt's 00h.
bool name_main_block_key(u8 scan, u8 ch, name_builder& name) {
    char key = legend(scan);
    if (scan >= 0x78 && scan <= 0x83) {  // Alt with the digit row has codes of its own
        key = legend(static_cast<u8>(scan - 0x76));
        ch = 0;
    }
    if (key == 0) return false;
    char lower = key >= 'A' && key <= 'Z' ? static_cast<char>(key - 'A' + 'a') : key;
    if (ch == 0) {
        name.add("Alt-");
    } else if (ch < 0x20) {
        name.add("Ctrl-");
    } else if (ch != static_cast<u8>(lower)) {
        name.add("Shift-");
    }
    name.add(key);
    return true;
}

// The keypad's digits and point, as Num Lock on types them.
bool name_keypad_character(u8 scan, u8 ch, name_builder& name) {
    if (scan < 0x47 || scan > 0x53 || ch == 0 || ch == 0xE0) return false;
    name.add("keypad ");
    name.add(static_cast<char>(ch));
    return true;
}

}  // namespace

void name_keystroke(u16 word, char* out) {
    name_builder name{out};
    out[0] = 0;
    u8 scan = static_cast<u8>(word >> 8), ch = static_cast<u8>(word & 0xFF);
    for (const word_name& odd : odd_words) {
        if (odd.word == word) return name.add(odd.name);
    }
    if (ch == 0 || ch == 0xE0) {
        if (name_function_key(scan, name) || name_cursor_key(scan, ch, name)) return;
    }
    if (name_keypad_character(scan, ch, name) || name_main_block_key(scan, ch, name)) return;
    // No key of the US layout gives it: a character typed by its code, or another layout's key.
    name.add(ch != 0 ? "character " : "scan code ");
    name.add_hex(ch != 0 ? ch : scan);
    name.add('h');
}
