// The console kept and given back. The handler of Ctrl-C, Ctrl-Break and a closed window runs on
// a thread of its own, which Windows starts for it: it waits for a replacement in progress
// (ending_held.h), takes the console's lock and ends the process from there.
#include "pc/windows/console_session.h"

#include "pc/windows/ending_held.h"

namespace console_session {

namespace {

HANDLE console_input = INVALID_HANDLE_VALUE, console_output = INVALID_HANDLE_VALUE;
DWORD input_mode = 0, output_mode = 0;
CONSOLE_CURSOR_INFO cursor_info = {25, TRUE};
UINT input_code_page = 0, output_code_page = 0;
WORD colours = 0x07;
LONG given_back = 0;
int lowest_drawn_row = -1;
CRITICAL_SECTION console_lock;

BOOL WINAPI on_ending(DWORD event) {
    if (!ending_held::ends_the_program(event)) return FALSE;
    ending_held::wait_for_writes();
    lock();
    give_back();
    ExitProcess(ending_held::ended_by_ctrl_c);
    return FALSE;
}

// A crash: the console back first, then Windows's own handling (the error report, the status).
LONG WINAPI on_crash(EXCEPTION_POINTERS*) {
    give_back();
    return EXCEPTION_CONTINUE_SEARCH;
}

HANDLE open_device(const wchar_t* name) {
    return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       nullptr, OPEN_EXISTING, 0, nullptr);
}

}  // namespace

bool open() {
    console_input = open_device(L"CONIN$");
    console_output = open_device(L"CONOUT$");
    CONSOLE_SCREEN_BUFFER_INFO buffer;
    if (console_input == INVALID_HANDLE_VALUE || console_output == INVALID_HANDLE_VALUE ||
        !GetConsoleMode(console_input, &input_mode) ||
        !GetConsoleMode(console_output, &output_mode) ||
        !GetConsoleScreenBufferInfo(console_output, &buffer)) {
        return false;
    }
    GetConsoleCursorInfo(console_output, &cursor_info);
    input_code_page = GetConsoleCP();
    output_code_page = GetConsoleOutputCP();
    colours = buffer.wAttributes;
    InitializeCriticalSection(&console_lock);
    SetConsoleCtrlHandler(on_ending, TRUE);
    SetUnhandledExceptionFilter(on_crash);
    return true;
}

HANDLE input() { return console_input; }
HANDLE output() { return console_output; }

void set_input_mode(bool with_mouse) {
    DWORD mode = ENABLE_PROCESSED_INPUT | ENABLE_WINDOW_INPUT | ENABLE_EXTENDED_FLAGS |
                 (input_mode & ENABLE_INSERT_MODE);
    if (with_mouse) {
        mode |= ENABLE_MOUSE_INPUT;
    } else {
        mode |= input_mode & ENABLE_QUICK_EDIT_MODE;
    }
    SetConsoleMode(console_input, mode);
}

void lock() { EnterCriticalSection(&console_lock); }
void unlock() { LeaveCriticalSection(&console_lock); }

void set_lowest_drawn_row(int row) { lowest_drawn_row = row; }

void give_back() {
    if (InterlockedExchange(&given_back, 1) != 0) return;
    SetConsoleMode(console_input, input_mode | ENABLE_EXTENDED_FLAGS);
    SetConsoleMode(console_output, output_mode);
    SetConsoleCursorInfo(console_output, &cursor_info);
    SetConsoleCP(input_code_page);
    SetConsoleOutputCP(output_code_page);
    SetConsoleTextAttribute(console_output, colours);
    // Below the drawing, on a line of its own, where the shell's prompt comes next; a line
    // feed from the lowest row scrolls the buffer when that is its last.
    if (lowest_drawn_row >= 0) {
        SetConsoleCursorPosition(console_output, {0, static_cast<SHORT>(lowest_drawn_row)});
        DWORD written;
        WriteConsoleW(console_output, L"\n", 1, &written, nullptr);
    }
}

}  // namespace console_session
