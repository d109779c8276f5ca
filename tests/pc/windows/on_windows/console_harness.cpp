// The Windows programs' test harness: runs a program in a console that it holds, types input
// records at it, and reads the console's cells and cursor back, as a person at the console would
// see them. Under Wine without a display, a pseudoconsole serves: a holder process is started in
// it, and the harness attaches to the holder's console (AllocConsole's handles do not work there).
//
//   console_harness PLAN    runs the steps of the plan file, one a line; a failed step ends the
//                           run with status 1 and says which, on standard error
//   console_harness hold    the holder: keeps the pseudoconsole's console alive until killed
//
// The steps (numbers in hexadecimal where they are the console's own values):
//   paint CH ATTR              every cell of the 80 x 25 area the character CH in attribute ATTR
//   start COMMAND LINE         starts the program in the console (the rest of the line), once
//                              the one started before, if any, has ended
//   key VK SCAN CHAR STATE     one key pressed and released
//   mouse X Y BUTTONS FLAGS STATE   one mouse record, X and Y in cells (decimal)
//   wait X Y TEXT              until the cells from (X, Y) show TEXT (decimal X and Y)
//   dump FILE                  the cells and the cursor to FILE (see write_dump)
//   screen EXPECTED FILE       until the cells and the cursor are those of the dump EXPECTED
//                              (for as long as a step may take), then the dump to FILE
//   modes FILE                 the console's input and output modes, code pages, colours and
//                              cursor to FILE (see write_modes)
//   ctrl c|break               Ctrl-C or Ctrl-Break to every process of the console (the
//                              harness and the holder stay)
//   ended FILE                 until the program has ended; its exit status to FILE
//   exec FILE COMMAND LINE     runs a program without the console, its standard output,
//                              standard error and exit status to FILE.out, FILE.err, FILE.status
//   cd DIRECTORY               makes DIRECTORY the current one, for the programs started after
// The pseudoconsole came with Windows 10 1809.
#define _WIN32_WINNT 0x0A00
#define NTDDI_VERSION 0x0A000006
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr SHORT columns = 80, rows = 25;
constexpr DWORD step_patience_ms = 20000;  // a program that has not got there by then never will

struct held_console {
    HPCON pseudoconsole = nullptr;
    HANDLE to_console = nullptr, from_console = nullptr;
    PROCESS_INFORMATION holder = {};
    HANDLE input = INVALID_HANDLE_VALUE, output = INVALID_HANDLE_VALUE;
    PROCESS_INFORMATION program = {};
    bool program_started = false;
};

std::wstring wide(const std::string& text) {
    std::wstring out(text.size() + 1, L'\0');
    int n =
        MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, &out[0], static_cast<int>(out.size()));
    out.resize(n > 0 ? n - 1 : 0);
    return out;
}

bool fail(const std::string& what) {
    std::fprintf(stderr, "console_harness: %s (error %lu)\n", what.c_str(), GetLastError());
    return false;
}

// The pseudoconsole writes what its console shows as terminal output: no one reads it here, but
// a full pipe would stall the console, so it is drained.
DWORD WINAPI drain(LPVOID pipe) {
    char buffer[4096];
    DWORD n;
    while (ReadFile(static_cast<HANDLE>(pipe), buffer, sizeof buffer, &n, nullptr) && n > 0) {
    }
    return 0;
}

bool start_in(HPCON pseudoconsole, const std::wstring& command, PROCESS_INFORMATION* process) {
    SIZE_T size = 0;
    InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    std::vector<char> list_bytes(size);
    auto list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(list_bytes.data());
    if (!InitializeProcThreadAttributeList(list, 1, 0, &size)) return false;
    bool ok = UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_PSEUDOCONSOLE, pseudoconsole,
                                        sizeof pseudoconsole, nullptr, nullptr);
    STARTUPINFOEXW info = {};
    info.StartupInfo.cb = sizeof info;
    info.lpAttributeList = list;
    std::wstring line = command;
    ok = ok &&
         CreateProcessW(nullptr, &line[0], nullptr, nullptr, FALSE, EXTENDED_STARTUPINFO_PRESENT,
                        nullptr, nullptr, &info.StartupInfo, process);
    DeleteProcThreadAttributeList(list);
    return ok;
}

std::wstring own_path() {
    wchar_t path[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    return std::wstring(path, n);
}

// The console: a pseudoconsole of 80 x 25, the holder in it, and this process attached to it.
bool open_console(held_console* s) {
    HANDLE console_in = nullptr, console_out = nullptr;
    if (!CreatePipe(&console_in, &s->to_console, nullptr, 0) ||
        !CreatePipe(&s->from_console, &console_out, nullptr, 0)) {
        return fail("pipes for the pseudoconsole");
    }
    if (CreatePseudoConsole({columns, rows}, console_in, console_out, 0, &s->pseudoconsole) !=
        S_OK) {
        return fail("CreatePseudoConsole");
    }
    CloseHandle(console_in);
    CloseHandle(console_out);
    HANDLE drainer = CreateThread(nullptr, 0, drain, s->from_console, 0, nullptr);
    if (drainer != nullptr) CloseHandle(drainer);
    if (!start_in(s->pseudoconsole, L"\"" + own_path() + L"\" hold", &s->holder)) {
        return fail("the holder in the pseudoconsole");
    }
    FreeConsole();
    // The holder's console exists once the holder runs: attaching may take a few tries.
    for (DWORD waited = 0; !AttachConsole(s->holder.dwProcessId); waited += 10) {
        if (waited > step_patience_ms) return fail("AttachConsole to the holder");
        Sleep(10);
    }
    s->input = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    s->output = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (s->input == INVALID_HANDLE_VALUE || s->output == INVALID_HANDLE_VALUE) {
        return fail("the console's CONIN$ and CONOUT$");
    }
    return true;
}

void close_console(held_console* s) {
    if (s->program_started) {
        if (WaitForSingleObject(s->program.hProcess, 0) == WAIT_TIMEOUT) {
            TerminateProcess(s->program.hProcess, 99);
        }
        CloseHandle(s->program.hProcess);
        CloseHandle(s->program.hThread);
    }
    if (s->holder.hProcess != nullptr) {
        TerminateProcess(s->holder.hProcess, 0);
        CloseHandle(s->holder.hProcess);
        CloseHandle(s->holder.hThread);
    }
    FreeConsole();
    if (s->pseudoconsole != nullptr) ClosePseudoConsole(s->pseudoconsole);
}

bool read_cells(const held_console& s, std::vector<CHAR_INFO>* cells) {
    cells->assign(columns * rows, CHAR_INFO{});
    SMALL_RECT area = {0, 0, columns - 1, rows - 1};
    return ReadConsoleOutputW(s.output, cells->data(), {columns, rows}, {0, 0}, &area) != 0;
}

bool paint(const held_console& s, unsigned ch, unsigned attr) {
    std::vector<CHAR_INFO> cells(columns * rows);
    for (CHAR_INFO& c : cells) {
        c.Char.UnicodeChar = static_cast<WCHAR>(ch);
        c.Attributes = static_cast<WORD>(attr);
    }
    SMALL_RECT area = {0, 0, columns - 1, rows - 1};
    return WriteConsoleOutputW(s.output, cells.data(), {columns, rows}, {0, 0}, &area) != 0;
}

bool write_records(const held_console& s, INPUT_RECORD* records, DWORD count) {
    DWORD written = 0;
    return WriteConsoleInputW(s.input, records, count, &written) && written == count;
}

bool key(const held_console& s, unsigned vk, unsigned scan, unsigned ch, unsigned state) {
    INPUT_RECORD records[2] = {};
    for (int i = 0; i < 2; ++i) {
        records[i].EventType = KEY_EVENT;
        KEY_EVENT_RECORD& k = records[i].Event.KeyEvent;
        k.bKeyDown = i == 0;
        k.wRepeatCount = 1;
        k.wVirtualKeyCode = static_cast<WORD>(vk);
        k.wVirtualScanCode = static_cast<WORD>(scan);
        k.uChar.UnicodeChar = static_cast<WCHAR>(ch);
        k.dwControlKeyState = state;
    }
    return write_records(s, records, 2);
}

bool mouse(const held_console& s, int x, int y, unsigned buttons, unsigned flags, unsigned state) {
    INPUT_RECORD record = {};
    record.EventType = MOUSE_EVENT;
    MOUSE_EVENT_RECORD& m = record.Event.MouseEvent;
    m.dwMousePosition = {static_cast<SHORT>(x), static_cast<SHORT>(y)};
    m.dwButtonState = buttons;
    m.dwEventFlags = flags;
    m.dwControlKeyState = state;
    return write_records(s, &record, 1);
}

bool shows(const std::vector<CHAR_INFO>& cells, int x, int y, const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::size_t at = static_cast<std::size_t>(y) * columns + x + i;
        if (at >= cells.size() ||
            cells[at].Char.UnicodeChar != static_cast<unsigned char>(text[i])) {
            return false;
        }
    }
    return true;
}

// What the console showed, as ASCII rows ('?' for any other character), for a step that failed.
void show_cells(const std::vector<CHAR_INFO>& cells) {
    for (int y = 0; y < rows && cells.size() == static_cast<std::size_t>(columns * rows); ++y) {
        std::string row;
        for (int x = 0; x < columns; ++x) {
            WCHAR c = cells[static_cast<std::size_t>(y * columns + x)].Char.UnicodeChar;
            row += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?';
        }
        std::fprintf(stderr, "console_harness: row %2d |%s|\n", y, row.c_str());
    }
}

bool wait_for(const held_console& s, int x, int y, const std::string& text) {
    std::vector<CHAR_INFO> cells;
    for (DWORD waited = 0; waited <= step_patience_ms; waited += 20) {
        if (read_cells(s, &cells) && shows(cells, x, y, text)) return true;
        Sleep(20);
    }
    show_cells(cells);
    return fail("waited in vain for \"" + text + "\" at " + std::to_string(x) + "," +
                std::to_string(y));
}

// The dump: for each of the 80 x 25 cells row by row, its UTF-16 character and its attribute
// (two little-endian 16-bit words); then the cursor's column and row, its size in percent and
// whether it shows, four words more.
std::vector<WORD> console_words(const held_console& s);

bool write_dump(const held_console& s, const std::string& file) {
    std::vector<WORD> words = console_words(s);
    if (words.empty()) return fail("reading the console back");
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (out == nullptr) return fail("cannot write " + file);
    bool ok = std::fwrite(words.data(), sizeof(WORD), words.size(), out) == words.size();
    return (std::fclose(out) == 0 && ok) || fail("cannot write " + file);
}

std::vector<WORD> read_words(const std::string& file) {
    std::vector<WORD> words;
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (in == nullptr) return words;
    WORD w;
    while (std::fread(&w, sizeof w, 1, in) == 1) words.push_back(w);
    std::fclose(in);
    return words;
}

// The console as a dump's words (see write_dump); empty when it cannot be read.
std::vector<WORD> console_words(const held_console& s) {
    std::vector<CHAR_INFO> cells;
    CONSOLE_SCREEN_BUFFER_INFO buffer;
    CONSOLE_CURSOR_INFO cursor;
    std::vector<WORD> words;
    if (!read_cells(s, &cells) || !GetConsoleScreenBufferInfo(s.output, &buffer) ||
        !GetConsoleCursorInfo(s.output, &cursor)) {
        return words;
    }
    for (const CHAR_INFO& c : cells) {
        words.push_back(c.Char.UnicodeChar);
        words.push_back(c.Attributes);
    }
    words.push_back(static_cast<WORD>(buffer.dwCursorPosition.X));
    words.push_back(static_cast<WORD>(buffer.dwCursorPosition.Y));
    words.push_back(static_cast<WORD>(cursor.dwSize));
    words.push_back(static_cast<WORD>(cursor.bVisible ? 1 : 0));
    return words;
}

// A screen that never comes is not this step's failure but the test's, which compares the dump:
// the run goes on.
bool wait_for_screen(const held_console& s, const std::string& expected, const std::string& file) {
    const std::vector<WORD> want = read_words(expected);
    if (want.size() != static_cast<std::size_t>(columns * rows * 2 + 4)) {
        return fail("cannot read " + expected);
    }
    for (DWORD waited = 0; waited <= step_patience_ms; waited += 10) {
        if (console_words(s) == want) break;
        Sleep(10);
    }
    return write_dump(s, file);
}

// The modes: input mode and output mode (two words each, low first), input and output code
// page, the buffer's colours, the cursor's size and whether it shows.
bool write_modes(const held_console& s, const std::string& file) {
    DWORD input_mode = 0, output_mode = 0;
    CONSOLE_SCREEN_BUFFER_INFO buffer;
    CONSOLE_CURSOR_INFO cursor;
    HANDLE input = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE,
                               FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    BOOL read = GetConsoleMode(input, &input_mode);
    CloseHandle(input);
    if (!read || !GetConsoleMode(s.output, &output_mode) ||
        !GetConsoleScreenBufferInfo(s.output, &buffer) || !GetConsoleCursorInfo(s.output, &cursor)) {
        return fail("reading the console's modes");
    }
    WORD words[] = {LOWORD(input_mode),  HIWORD(input_mode),
                    LOWORD(output_mode), HIWORD(output_mode),
                    static_cast<WORD>(GetConsoleCP()), static_cast<WORD>(GetConsoleOutputCP()),
                    buffer.wAttributes, static_cast<WORD>(cursor.dwSize),
                    static_cast<WORD>(cursor.bVisible ? 1 : 0)};
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (out == nullptr) return fail("cannot write " + file);
    bool ok = std::fwrite(words, sizeof words, 1, out) == 1;
    return (std::fclose(out) == 0 && ok) || fail("cannot write " + file);
}

bool write_text(const std::string& file, const std::string& text) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (out == nullptr) return fail("cannot write " + file);
    bool ok = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    return (std::fclose(out) == 0 && ok) || fail("cannot write " + file);
}

bool wait_ended(const held_console& s, const std::string& file) {
    if (!s.program_started) return fail("no program was started");
    if (WaitForSingleObject(s.program.hProcess, step_patience_ms) != WAIT_OBJECT_0) {
        return fail("the program did not end");
    }
    DWORD status = 0;
    GetExitCodeProcess(s.program.hProcess, &status);
    return write_text(file, std::to_string(status) + "\n");
}

// A plan may start one program after another in the same console, each once the last ended.
bool start(held_console* s, const std::string& command) {
    if (s->input == INVALID_HANDLE_VALUE && !open_console(s)) return false;
    if (s->program_started) {
        if (WaitForSingleObject(s->program.hProcess, 0) == WAIT_TIMEOUT) {
            return fail("the last program started has not ended");
        }
        CloseHandle(s->program.hProcess);
        CloseHandle(s->program.hThread);
        s->program_started = false;
    }
    STARTUPINFOW info = {};
    info.cb = sizeof info;
    std::wstring line = wide(command);
    // Wine, busy, now and then refuses a start with an internal error (1359) that the next try
    // does not meet: a few tries, a moment apart, before the plan fails.
    bool started = false;
    for (int tries = 0; tries < 3 && !started; ++tries) {
        if (tries > 0) Sleep(200);
        started = CreateProcessW(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                 &info, &s->program) != 0;
    }
    if (!started) {
        return fail("cannot start " + command);
    }
    s->program_started = true;
    return true;
}

HANDLE inheritable_file(const std::string& name) {
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    return CreateFileW(wide(name).c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool exec(const std::string& file, const std::string& command) {
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE in = CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                            OPEN_EXISTING, 0, nullptr);
    HANDLE out = inheritable_file(file + ".out"), err = inheritable_file(file + ".err");
    STARTUPINFOW info = {};
    info.cb = sizeof info;
    info.dwFlags = STARTF_USESTDHANDLES;
    info.hStdInput = in;
    info.hStdOutput = out;
    info.hStdError = err;
    PROCESS_INFORMATION process = {};
    std::wstring line = wide(command);
    bool ok = in != INVALID_HANDLE_VALUE && out != INVALID_HANDLE_VALUE &&
              err != INVALID_HANDLE_VALUE &&
              CreateProcessW(nullptr, &line[0], nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                             nullptr, &info, &process);
    CloseHandle(in);
    CloseHandle(out);
    CloseHandle(err);
    if (!ok) return fail("cannot start " + command);
    DWORD status = 99;
    bool ended = WaitForSingleObject(process.hProcess, step_patience_ms) == WAIT_OBJECT_0;
    if (!ended) TerminateProcess(process.hProcess, 99);
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    if (!ended) return fail("did not end: " + command);
    return write_text(file + ".status", std::to_string(status) + "\n");
}

// The words of a step after its name: the numbers it takes, then the rest of the line.
struct step {
    std::string name, rest;
    unsigned long number(int base) {
        std::size_t used = 0;
        while (used < rest.size() && rest[used] == ' ') ++used;
        const char* begin = rest.c_str() + used;
        char* end = nullptr;
        unsigned long value = std::strtoul(begin, &end, base);
        rest.erase(0, static_cast<std::size_t>(end - rest.c_str()));
        if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
        return value;
    }
};

bool run_step(held_console* s, step st) {
    const std::string& n = st.name;
    if (n == "exec") {
        std::string file = st.rest.substr(0, st.rest.find(' '));
        return exec(file, st.rest.substr(file.size() + 1));
    }
    if (n == "cd") return SetCurrentDirectoryW(wide(st.rest).c_str()) || fail("cd " + st.rest);
    if (s->input == INVALID_HANDLE_VALUE && !open_console(s)) return false;
    if (n == "paint") {
        unsigned ch = st.number(16);
        return paint(*s, ch, st.number(16)) || fail("paint");
    }
    if (n == "start") return start(s, st.rest);
    if (n == "key") {
        unsigned vk = st.number(16), scan = st.number(16), ch = st.number(16);
        return key(*s, vk, scan, ch, st.number(16)) || fail("WriteConsoleInputW");
    }
    if (n == "mouse") {
        int x = static_cast<int>(st.number(10)), y = static_cast<int>(st.number(10));
        unsigned buttons = st.number(16), flags = st.number(16);
        return mouse(*s, x, y, buttons, flags, st.number(16)) || fail("WriteConsoleInputW");
    }
    if (n == "wait") {
        int x = static_cast<int>(st.number(10)), y = static_cast<int>(st.number(10));
        return wait_for(*s, x, y, st.rest);
    }
    if (n == "dump") return write_dump(*s, st.rest);
    if (n == "screen") {
        std::string expected = st.rest.substr(0, st.rest.find(' '));
        return wait_for_screen(*s, expected, st.rest.substr(expected.size() + 1));
    }
    if (n == "modes") return write_modes(*s, st.rest);
    if (n == "ctrl") {
        DWORD event = st.rest == "break" ? CTRL_BREAK_EVENT : CTRL_C_EVENT;
        return GenerateConsoleCtrlEvent(event, 0) || fail("ctrl " + st.rest);
    }
    if (n == "ended") return wait_ended(*s, st.rest);
    return fail("unknown step " + n);
}

// Ctrl-C and Ctrl-Break are for the program under test: the harness and the holder stay.
BOOL WINAPI stay(DWORD event) { return event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT; }
void stay_on_ctrl_c() { SetConsoleCtrlHandler(stay, TRUE); }

int run_plan(const char* plan) {
    std::FILE* in = std::fopen(plan, "rb");
    if (in == nullptr) return fail(std::string("cannot read ") + plan), 1;
    held_console console;
    stay_on_ctrl_c();
    char line[1024];
    bool ok = true;
    while (ok && std::fgets(line, sizeof line, in) != nullptr) {
        std::string text = line;
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        if (text.empty() || text[0] == '#') continue;
        step st;
        std::size_t space = text.find(' ');
        st.name = text.substr(0, space);
        st.rest = space == std::string::npos ? "" : text.substr(space + 1);
        ok = run_step(&console, st);
        if (!ok) std::fprintf(stderr, "console_harness: %s: step failed: %s\n", plan, text.c_str());
    }
    std::fclose(in);
    close_console(&console);
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "hold") == 0) {
        stay_on_ctrl_c();
        Sleep(INFINITE);
        return 0;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: console_harness PLAN | hold\n");
        return 2;
    }
    return run_plan(argv[1]);
}
