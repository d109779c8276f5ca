// Lays out the Windows run: for each plan of the console harness a directory with its plan and
// the files its programs start with. Prints the plans' directories, one a line, for the script
// that runs them under Wine.
//   prepare_windows_run PROGRAMS    PROGRAMS is the Windows build (its .exe files and tests/)
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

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
    return 0;
}
