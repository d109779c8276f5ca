// Lays out the Windows run: for each plan of the console harness a directory with its plan and
// the files its programs start with. Prints the plans' directories, one a line, for the script
// that runs them under Wine.
//   prepare_windows_run PROGRAMS    PROGRAMS is the Windows build (its .exe files and tests/)
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/pc/dos/fake_editor_run.h"
#include "tests/pc/dos/toolkit_sequences.h"
#include "tests/pc/windows/windows_run.h"

namespace {

using namespace windows_run;

// A path of this machine as Wine's drive Z: shows it.
std::string on_drive_z(const std::string& path) {
    std::string out = "Z:" + std::filesystem::absolute(path).string();
    for (char& c : out) {
        if (c == '/') c = '\\';
    }
    return out;
}

bool write(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

std::string key_echo_plan(const std::string& programs) {
    char line[160];
    std::string plan = "paint 2E 07\n";
    plan += "start \"" + on_drive_z(programs + "/tests/key_echo.exe") + "\"\n";
    plan += "wait 2 0 ready\n";
    for (const key_record& k : echoed_keys) {
        std::snprintf(line, sizeof line, "key %X %X %X %X\n", k.virtual_key, k.scan_code,
                      k.character, k.control_state);
        plan += line;
    }
    for (const mouse_record& m : echoed_mouse) {
        std::snprintf(line, sizeof line, "mouse %d %d %X %X %X\n", m.x, m.y, m.buttons, m.flags,
                      m.control_state);
        plan += line;
    }
    std::vector<std::string> rows = echoed_rows();
    plan += "wait 2 " + std::to_string(rows.size()) + " " + rows.back() + "\n";
    plan += "dump echo.dump\n";
    plan += "key 1B 1 1B 0\n";
    plan += "ended echo.status\n";
    return plan;
}

bool lay_out_zokboards(const std::string& programs) {
    const std::string dir = plan_directory("zokboards");
    const std::string program = "\"" + on_drive_z(programs + "/zokboards.exe") + "\"";
    std::string plan;
    for (const zokboards_case& c : zokboards_cases) {
        const std::string case_dir = dir + "/" + c.name;
        std::filesystem::create_directories(case_dir);
        for (const auto& file : starting_files(c)) {
            if (file.first.back() == '/') {
                std::filesystem::create_directory(case_dir + "/" + file.first);
            } else if (!write(case_dir + "/" + file.first, file.second)) {
                return false;
            }
        }
        // Wine shows a file that no one may write as read-only.
        if (std::string(c.name) == "read_only") ::chmod((case_dir + "/LOCKED.BE2").c_str(), 0444);
        plan += std::string("cd ") + c.name + "\n";
        for (std::size_t n = 0; n < c.commands.size(); ++n) {
            plan += std::string("exec ..\\") + c.name + "." + std::to_string(n) + " " + program;
            for (const std::string& argument : c.commands[n]) plan += " " + argument;
            plan += "\n";
        }
        plan += "cd ..\n";
    }
    return write(dir + "/plan.txt", plan);
}

bool write_words(const std::string& path, const std::vector<std::uint16_t>& words) {
    std::string bytes;
    for (std::uint16_t w : words) {
        bytes += static_cast<char>(w & 0xFF);
        bytes += static_cast<char>(w >> 8);
    }
    return write(path, bytes);
}

// The name a plan gives a file of its directory, from files/ where the editor runs.
std::string from_files(const std::string& path) {
    return "..\\" + std::filesystem::path(path).filename().string();
}

// A scenario's plan: the editor started in files/ on a console of blanks in attribute 07 (the
// fake front's power-on cells), each screen of the fake front waited for and saved, then the
// end and the console's modes before and after.
bool lay_out_editor(const editor_scenario& e, const std::string& programs) {
    const std::string dir = editor_plan(e);
    std::filesystem::create_directories(dir + "/files");
    for (const scenario_file& f : e.files) {
        if (f.directory) {
            std::filesystem::create_directory(dir + "/files/" + f.name);
        } else if (!write(dir + "/files/" + f.name, f.content)) {
            return false;
        }
    }
    editor_scenario first = e;
    first.keys.clear();
    first.mouse.clear();
    auto expect = [&](const editor_scenario& run, int markers, int k) {
        fake_editor::FakeEditorRun fake(run, markers, false);
        return write_words(expected_file(e, k), console_words_of(fake.screen(), e.mode));
    };
    if (!expect(first, 0, 0)) return false;
    std::string plan = "cd files\n";
    plan += "modes " + from_files(modes_file(e, "before")) + "\n";
    plan += "paint 20 07\n";
    plan += "start \"" + on_drive_z(programs + "/zokedit.exe") + "\"\n";
    plan += "screen " + from_files(expected_file(e, 0)) + " " + from_files(snapshot_file(e, 0)) +
            "\n";
    char line[160];
    std::uint8_t buttons = 0;
    for (const mouse_event& m : e.mouse) {
        // MOUSE_MOVED where the buttons stay as they were.
        std::snprintf(line, sizeof line, "mouse %d %d %X %X 0\n", m.x, m.y, m.buttons,
                      m.buttons == buttons ? 1 : 0);
        plan += line;
        buttons = m.buttons;
    }
    int k = 0;
    for (std::uint16_t word : e.keys) {
        if (word == snapshot_marker) {
            ++k;
            if (!expect(e, k - 1, k)) return false;
            plan += "screen " + from_files(expected_file(e, k)) + " " +
                    from_files(snapshot_file(e, k)) + "\n";
            continue;
        }
        key_record r;
        if (!key_record_of(word, &r)) {
            std::fprintf(stderr, "%s: key %04X has no key record\n", e.name.c_str(), word);
            return false;
        }
        std::snprintf(line, sizeof line, "key %X %X %X %X\n", r.virtual_key, r.scan_code,
                      r.character, r.control_state);
        plan += line;
    }
    plan += "ended " + from_files(dir + "/status") + "\n";
    plan += "dump " + from_files(end_file(e)) + "\n";
    plan += "modes " + from_files(modes_file(e, "after")) + "\n";
    return write(dir + "/plan.txt", plan);
}

// Ctrl-C while the editor waits for a key: it ends as Ctrl-C ends a console program, and gives
// the console back.
bool lay_out_ctrl_c(const std::string& programs) {
    const std::string dir = plan_directory("ctrl_c");
    std::filesystem::create_directories(dir);
    std::string plan = "modes before.modes\npaint 2E 07\n";
    plan += "start \"" + on_drive_z(programs + "/zokedit.exe") + "\"\n";
    // The field's first row, blank on a console painted with dots.
    plan += "wait 11 2          \nctrl c\nended status\nmodes after.modes\n";
    return write(dir + "/plan.txt", plan);
}

// A batch of toolkit sequences: each in a program of its own on a console of blanks in attribute
// 07, as the fake front powers on; its screen waited for and saved while the program waits for
// the key that ends it.
bool lay_out_sequences(int batch, const std::string& programs) {
    const std::string dir = sequence_plan(batch);
    std::filesystem::create_directories(dir);
    const std::string program = "\"" + on_drive_z(programs + "/tests/difftest.exe") + "\"";
    std::string plan;
    const int first = batch * sequences_per_batch;
    for (int n = first; n < first + sequences_per_batch && n < toolkit_sequence_count; ++n) {
        const std::vector<std::uint16_t> words = sequence_words(n);
        if (words.empty() || !write_words(sequence_expected(n), words)) {
            std::fprintf(stderr, "toolkit sequence %d: no screen on the fake front\n", n);
            return false;
        }
        const std::string base = "D" + std::to_string(n);
        plan += "paint 20 07\nstart " + program + " " + std::to_string(n) + "\n";
        plan += "screen " + base + ".expected " + base + ".dump\n";
        plan += "key 1B 1 1B 0\nended " + base + ".status\n";
    }
    return write(dir + "/plan.txt", plan);
}

// conio_printf.exe on a console of dots: the whole screen cleared by the program, its text
// waited for, saved while it waits for the key that ends it.
bool lay_out_conio_printf(const std::string& programs) {
    const std::string dir = plan_directory("conio_printf");
    std::filesystem::create_directories(dir);
    std::string plan = "paint 2E 07\n";
    plan += "start \"" + on_drive_z(programs + "/tests/conio_printf.exe") + "\"\n";
    plan += "wait 0 " + std::to_string(conio_printf_last_row) + " " + conio_printf_last_text +
            "\ndump printf.dump\nkey 1B 1 1B 0\nended printf.status\n";
    return write(dir + "/plan.txt", plan);
}

// The program built from docs/windows.md: a name typed into its field and Enter, the greeting
// waited for and saved, then the key it waits for.
bool lay_out_readme_program() {
    const std::string dir = plan_directory("readme_program");
    std::filesystem::create_directories(dir);
    std::string plan = "paint 20 07\nstart \"" + on_drive_z(README_PROGRAM) + "\"\n";
    plan += "wait 24 7 Your name:\n";
    char line[64];
    for (const char* c = readme_name; *c != '\0'; ++c) {
        std::snprintf(line, sizeof line, "key %X 0 %X 0\n", *c - 'a' + 'A', *c);
        plan += line;
    }
    plan += "key D 1C D 0\nwait 24 11 " + std::string(readme_greeting) +
            "\ndump hello.dump\nkey 1B 1 1B 0\nended hello.status\n";
    return write(dir + "/plan.txt", plan);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: prepare_windows_run PROGRAMS\n");
        return 2;
    }
    const std::string programs = argv[1];
    std::filesystem::create_directories(plan_directory("key_echo"));
    if (!write(plan_directory("key_echo") + "/plan.txt", key_echo_plan(programs)) ||
        !lay_out_zokboards(programs)) {
        std::fprintf(stderr, "prepare_windows_run: cannot write the run's files\n");
        return 1;
    }
    std::printf("%s\n%s\n", plan_directory("key_echo").c_str(),
                plan_directory("zokboards").c_str());
    if (!lay_out_ctrl_c(programs) || !lay_out_conio_printf(programs) ||
        !lay_out_readme_program()) {
        return 1;
    }
    std::printf("%s\n%s\n%s\n", plan_directory("ctrl_c").c_str(),
                plan_directory("conio_printf").c_str(), plan_directory("readme_program").c_str());
    for (int batch = 0; batch < sequence_batches(); ++batch) {
        if (!lay_out_sequences(batch, programs)) return 1;
        std::printf("%s\n", sequence_plan(batch).c_str());
    }
    for (const editor_scenario& e : editor_runs()) {
        if (!lay_out_editor(e, programs)) {
            std::fprintf(stderr, "prepare_windows_run: cannot lay out %s\n", e.name.c_str());
            return 1;
        }
        std::printf("%s\n", editor_plan(e).c_str());
    }
    return 0;
}
