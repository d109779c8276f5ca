// Where one DOSBox run keeps what it was given and what it left: a directory mounted as C:
// holding the programs, one key file per toolkit sequence and editor scenario, the editor
// scenarios' directories, and the batch file that runs them all.
#pragma once

#include <cstdint>
#include <string>

namespace dos_run {

// The run of one adapter: "colour" (mode 3) or "mono" (mode 7), under the tests' run directory.
std::string directory(std::uint8_t mode);

// The drive that refuses writes, mounted as D:, inside the colour run's directory.
std::string read_only_drive(std::uint8_t mode);

// The base name of toolkit sequence n's files (D07.KEY, D07.SCR).
std::string sequence_base(int n);

// A saved screen: the page, then cursor row, column, shape start and end, and the video mode,
// then the 4096 bytes of video memory after the page; empty when the file is missing.
struct saved_screen {
    std::string page;
    int row = -1, column = -1, start = -1, end = -1, mode = -1;
    std::string beyond;
};

// What DIFFTEST fills the video memory after the page with before a sequence runs.
constexpr char beyond_the_page = static_cast<char>(0xA5);
saved_screen read_screen(const std::string& path);

}  // namespace dos_run
