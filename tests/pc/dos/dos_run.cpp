// The layout of a DOSBox run's directory, shared by the program that prepares it and the tests
// that read it afterwards.
#include "tests/pc/dos/dos_run.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#ifndef DOS_RUN_DIR
#error "DOS_RUN_DIR names the directory the DOSBox runs are kept in"
#endif

namespace dos_run {

std::string directory(std::uint8_t mode) {
    return std::string(DOS_RUN_DIR) + (mode == 7 ? "/mono" : "/colour");
}

std::string read_only_drive(std::uint8_t mode) { return directory(mode) + "-cdrom"; }

std::string sequence_base(int n) {
    char name[8];
    std::snprintf(name, sizeof name, "D%02d", n);
    return name;
}

saved_screen read_screen(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    saved_screen s;
    if (bytes.size() != 4005 + 4096) return s;
    s.page = bytes.substr(0, 4000);
    const unsigned char* tail = reinterpret_cast<const unsigned char*>(bytes.data()) + 4000;
    s.row = tail[0];
    s.column = tail[1];
    s.start = tail[2];
    s.end = tail[3];
    s.mode = tail[4];
    s.beyond = bytes.substr(4005);
    return s;
}

}  // namespace dos_run
