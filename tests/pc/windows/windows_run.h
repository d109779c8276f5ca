// What one run of the Windows programs under Wine is given and what it leaves: a directory per
// plan of the console harness (the plan, the files its programs start with, and what they left),
// the scenarios of those plans, and the readers of what the harness wrote.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/pc/dos/dos_run.h"
#include "tests/pc/dos/editor_scenarios.h"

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
    std::vector<std::uint16_t> words() const;  // as the file holds them
};
console_dump read_dump(const std::string& path);

// ---- a conio program's printf: conio_printf.exe ---------------------------------------------

// The last text it writes, on that row from the left, before it waits for a key.
constexpr int conio_printf_last_row = 7;
constexpr const char* conio_printf_last_text = "ready at 6,8";

// ---- the program of docs/windows.md: hello.exe --------------------------------------------------

// The name typed into its field, and the greeting it then shows at (24, 11).
constexpr const char* readme_name = "zok";
constexpr const char* readme_greeting = "Hello, zok";

// ---- zokedit.exe against the editor on the fake front ------------------------------------------

// The editor scenarios of the shared table that run here: those on a plain disk that the fake
// front has a twin of, on the colour adapter, which is the emulated PC's on Windows.
std::vector<editor_scenario> editor_runs();

// The plan of a scenario; its files start in and are left in files/ below it.
std::string editor_plan(const editor_scenario& e);

// The files of a scenario's run, in its plan's directory: what the harness waits for and what it
// saved at snapshot k (0: the first screen, before any input), after the end, and the modes.
std::string expected_file(const editor_scenario& e, int k);
std::string snapshot_file(const editor_scenario& e, int k);
std::string end_file(const editor_scenario& e);
std::string modes_file(const editor_scenario& e, const char* when);

// The key record that types a keystroke word of the scenarios: false for a word none gives.
bool key_record_of(std::uint16_t word, key_record* r);

// A screen of the fake front as the console must show it, in the dump's words: each cell's
// glyph and attribute as the console host writes them, then the cursor as it sets it.
std::vector<std::uint16_t> console_words_of(const dos_run::saved_screen& s, std::uint8_t mode);

// The cells of a dump against those words: the first few that differ, empty when none do.
std::string differing_cells(const console_dump& d, const std::vector<std::uint16_t>& words);

// The console's modes as the harness read them (input mode, output mode, code pages, colours,
// cursor size and whether it shows).
struct console_modes {
    std::uint32_t input = 0, output = 0;
    std::uint16_t input_code_page = 0, output_code_page = 0, colours = 0, cursor_size = 0,
                  cursor_visible = 0;
    bool read = false;
};
console_modes read_modes(const std::string& path);

// ---- the differential test's toolkit sequences in difftest.exe --------------------------------

// The sequences run in batches, a plan (one start of Wine) each, one program after another in
// the plan's console: batch b holds sequences b * sequences_per_batch on.
constexpr int sequences_per_batch = 6;
int sequence_batches();
std::string sequence_plan(int batch);

// Sequence n's files in its batch's plan: the screen the harness waits for, the one it saved,
// and the program's exit status.
std::string sequence_expected(int n);
std::string sequence_dump(int n);
std::string sequence_status(int n);

// The screen toolkit sequence n leaves on the fake front (run as the other fronts run it), in
// the dump's words as the console must show it; empty when the sequence reads more keys than it
// types.
std::vector<std::uint16_t> sequence_words(int n);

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
