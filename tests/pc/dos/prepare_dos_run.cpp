// prepare_dos_run MODE: lays out the DOSBox run of one adapter (3 colour, 7 monochrome): the key
// files, the editor scenarios' directories and files, and RUN.BAT, which runs every toolkit
// sequence and editor scenario of that mode and then writes DONE.TXT. The programs are copied
// in by the caller. Prints how many scenarios the batch runs.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/pc/dos/conio_programs.h"
#include "tests/pc/dos/dos_run.h"
#include "tests/pc/dos/editor_scenarios.h"
#include "tests/pc/dos/toolkit_sequences.h"

namespace {

namespace fs = std::filesystem;

void write_bytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Keystroke words as KEYFEED reads them: 16 bits each, low byte first.
std::string key_file(const std::vector<std::uint16_t>& keys) {
    std::string bytes;
    for (std::uint16_t k : keys) {
        bytes += static_cast<char>(k & 0xFF);
        bytes += static_cast<char>(k >> 8);
    }
    return bytes;
}

void lay_out_files(const fs::path& dir, const std::vector<scenario_file>& files) {
    fs::create_directories(dir);
    for (const scenario_file& f : files) {
        if (f.directory) {
            fs::create_directories(dir / f.name);
        } else {
            write_bytes(dir / f.name, f.content);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s 3|7\n", argv[0]);
        return 2;
    }
    const std::uint8_t mode = static_cast<std::uint8_t>(std::atoi(argv[1]));
    const fs::path dir = dos_run::directory(mode);
    const fs::path drive = dos_run::read_only_drive(mode);
    fs::create_directories(dir);
    // DOS text files end their lines in CR LF. TICKS notes the time before each scenario and
    // at the end; NAMES.TXT names them in the same order.
    std::string batch = "@echo off\r\n";
    std::string names;
    int count = 0;

    for (int n = 0; n < toolkit_sequence_count; ++n) {
        const toolkit_sequence& s = toolkit_sequences[n];
        if (s.mode != mode) continue;
        std::vector<std::uint16_t> keys;
        for (const std::uint16_t* k = s.keys; k != nullptr && *k != 0; ++k) keys.push_back(*k);
        std::string base = dos_run::sequence_base(n);
        write_bytes(dir / (base + ".KEY"), key_file(keys));
        batch += "TICKS\r\nKEYFEED " + base + ".KEY\r\nDIFFTEST " + std::to_string(n) +
                 "\r\nSCRDUMP " + base + ".SCR\r\n";
        names += base + " " + s.area + ": " + s.name + "\n";
        ++count;
    }

    bool drive_mounted = false;
    for (const editor_scenario& e : editor_scenarios()) {
        if (e.mode != mode) continue;
        write_bytes(dir / (e.name + ".KEY"), key_file(e.keys));
        batch += "TICKS\r\n";
        names += e.name + " editor scenario\n";
        if (e.kind == editor_scenario::disk::read_only) {
            // The key file and the screens stay on C:, which takes writes.
            lay_out_files(drive / e.name, e.files);
            if (!drive_mounted) batch += "mount d " + drive.string() + " -t cdrom\r\n";
            drive_mounted = true;
            batch += "d:\r\ncd \\" + e.name + "\r\ncls\r\nC:\\KEYFEED C:\\" + e.name +
                     ".KEY\r\nC:\\ZOKEDIT\r\nC:\\SCRDUMP C:\\" + e.name + ".SCR\r\nc:\r\n";
        } else {
            lay_out_files(dir / e.name, e.files);
            // The key file goes beside the program's files, so its screens land there too.
            fs::rename(dir / (e.name + ".KEY"), dir / e.name / (e.name + ".KEY"));
            std::string program = e.kind == editor_scenario::disk::full ? "ZOKFULL" : "ZOKEDIT";
            batch += "cd \\" + e.name + "\r\ncls\r\n\\KEYFEED " + e.name + ".KEY\r\n\\" + program +
                     "\r\n\\SCRDUMP " + e.name + ".SCR\r\ncd \\\r\n";
        }
        ++count;
    }
    if (mode == 3) {
        // The Turbo C programs, each with its keys, from a screen cleared as the fake front's
        // is at power-on: their normal attribute is the one they find under the cursor.
        for (int n = 0; n < conio_program_count; ++n) {
            const conio_program& p = conio_programs[n];
            std::vector<std::uint16_t> keys;
            for (const std::uint16_t* k = p.keys; *k != 0; ++k) keys.push_back(*k);
            std::string name = p.name;
            write_bytes(dir / (name + ".KEY"), key_file(keys));
            batch += "TICKS\r\ncls\r\nKEYFEED " + name + ".KEY\r\n" + name + "\r\nSCRDUMP " +
                     name + ".SCR\r\n";
            names += name + " Turbo C program\n";
            ++count;
        }
        // The file streams' own cases, in a directory of their own.
        fs::create_directories(dir / "FILES" / "SUBDIR");
        write_bytes(dir / "FILES" / "OLD.TXT", "old content");
        batch += "TICKS\r\ncd \\FILES\r\n\\FILETEST\r\ncd \\\r\n";
        names += "FILES file streams\n";
        batch += "TICKS\r\nFORMTEST\r\n";
        names += "FORMAT formatter cases\n";
        count += 2;
    }
    batch += "TICKS\r\necho done> DONE.TXT\r\nexit\r\n";
    write_bytes(dir / "RUN.BAT", batch);
    write_bytes(dir / "NAMES.TXT", names);
    std::printf("%d\n", count);
    return 0;
}
