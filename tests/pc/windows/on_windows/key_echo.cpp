// A console program of the tests' own, to prove the harness: every input record it reads becomes
// one row of cells, so that what the console delivered can be read back from the screen. A key
// row is "K", down or up, the virtual key, scan code, character and control-key state in hex; a
// mouse row "M", the cell, buttons, flags and state. Each row starts with the shade B1h of code
// page 437 (U+2592) in white on red, drawn through the W functions, and the cursor goes to the row
// below. Esc pressed ends it with status 7.
#include <windows.h>

#include <cstdio>

namespace {

void show_row(HANDLE out, SHORT y, const char* text) {
    CHAR_INFO cells[80];
    for (int x = 0; x < 80; ++x) {
        cells[x].Char.UnicodeChar = L' ';
        cells[x].Attributes =
            FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_INTENSITY | BACKGROUND_BLUE;
    }
    cells[0].Char.UnicodeChar = 0x2592;
    cells[0].Attributes = 0x4F;
    for (int x = 0; text[x] != 0 && x + 2 < 80; ++x)
        cells[x + 2].Char.UnicodeChar = static_cast<WCHAR>(text[x]);
    // The cursor first: a harness that waits for the row's text then finds the cursor below it.
    SetConsoleCursorPosition(out, {0, static_cast<SHORT>((y + 1) % 25)});
    SMALL_RECT area = {0, y, 79, y};
    WriteConsoleOutputW(out, cells, {80, 1}, {0, 0}, &area);
}

}  // namespace

int main() {
    HANDLE in = GetStdHandle(STD_INPUT_HANDLE), out = GetStdHandle(STD_OUTPUT_HANDLE);
    SetConsoleMode(in, ENABLE_MOUSE_INPUT | ENABLE_EXTENDED_FLAGS);
    CONSOLE_CURSOR_INFO cursor = {100, TRUE};
    SetConsoleCursorInfo(out, &cursor);
    show_row(out, 0, "ready");
    SHORT row = 1;
    for (;;) {
        INPUT_RECORD record;
        DWORD got = 0;
        if (!ReadConsoleInputW(in, &record, 1, &got)) return 1;
        if (got == 0) continue;
        char text[80];
        if (record.EventType == KEY_EVENT) {
            const KEY_EVENT_RECORD& k = record.Event.KeyEvent;
            std::snprintf(text, sizeof text, "K %c %02X %02X %04X %08lX", k.bKeyDown ? 'D' : 'U',
                          k.wVirtualKeyCode, k.wVirtualScanCode, k.uChar.UnicodeChar,
                          k.dwControlKeyState);
            if (k.bKeyDown && k.wVirtualKeyCode == VK_ESCAPE) return 7;
        } else if (record.EventType == MOUSE_EVENT) {
            const MOUSE_EVENT_RECORD& m = record.Event.MouseEvent;
            std::snprintf(text, sizeof text, "M %d %d %lX %lX %08lX", m.dwMousePosition.X,
                          m.dwMousePosition.Y, m.dwButtonState, m.dwEventFlags,
                          m.dwControlKeyState);
        } else {
            continue;
        }
        show_row(out, row, text);
        row = static_cast<SHORT>(row % 24 + 1);
    }
}
