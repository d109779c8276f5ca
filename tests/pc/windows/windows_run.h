// What one run of the Windows programs under Wine is given and what it leaves: a directory per
// plan of the console harness (the plan, the files its programs start with, and what they left),
// the scenarios of those plans, and the readers of what the harness wrote.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace windows_run {

// The run directory, as the tests' CMake gives it.
std::string directory();

// The directory of the plan named name, under the run directory.
std::string plan_directory(const std::string& name);

// ---- the console harness's own test: key_echo.exe shows each record it reads as a row ----------

struct key_record {
    const char* what;
    std::uint16_t virtual_key, scan_code, character;
    std::uint32_t control_state;
};
struct mouse_record {
    int x, y;
    std::uint32_t buttons, flags, control_state;
};
extern const std::vector<key_record> echoed_keys;
extern const std::vector<mouse_record> echoed_mouse;

// The rows key_echo shows for them, in the order it read them: a key pressed, then released.
std::vector<std::string> echoed_rows();

// The attribute key_echo's rows are written in, and the cell that starts each row.
constexpr std::uint16_t echo_text_attribute = 0x1E, echo_mark_attribute = 0x4F;
constexpr char16_t echo_mark = u'\u2592';
// What the harness paints the whole console with before the program starts.
constexpr char16_t painted_character = u'.';
constexpr std::uint16_t painted_attribute = 0x07;
constexpr int key_echo_status = 7;

// The console as the harness read it back: 80 x 25 cells, then the cursor.
struct console_dump {
    std::vector<char16_t> characters;
    std::vector<std::uint16_t> attributes;
    int cursor_x = -1, cursor_y = -1, cursor_size = -1, cursor_visible = -1;
    bool read = false;
    // The characters of row y, from column x on, as ASCII ('?' for any other).
    std::string text(int x, int y, int count) const;
};
console_dump read_dump(const std::string& path);

// ---- zokboards.exe against zokboards on Linux -------------------------------------------------

// One case: the commands run one after another in a directory of its own that starts with the
// files of the start-up set; each command's output and status, and the files the case leaves,
// are those of zokboards on Linux, unless the case is Windows's own (then the test says what).
struct zokboards_case {
    const char* name;
    std::vector<std::vector<std::string>> commands;
    bool compared_with_linux;
};
extern const std::vector<zokboards_case> zokboards_cases;

// A working file of ten empty boards.
std::string blank_working_file();

// The files every case's directory starts with: name and content (a name ending in '/' is an
// empty directory).
std::vector<std::pair<std::string, std::string>> starting_files(const zokboards_case& c);

// Where the harness put command n's output, error and status, beside the case's directory.
std::string zokboards_output(const zokboards_case& c, std::size_t n, const char* kind);

}  // namespace windows_run
