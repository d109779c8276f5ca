// The editor scenarios that ZOKEDIT.COM runs in DOSBox: the files its directory holds first and
// the keys it gets, with snapshot markers where a test wants the screen. The same keys on the
// fake front give what the DOS program must show and write.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

constexpr std::uint16_t snapshot_marker = 0xFFFF;  // KEYFEED's "save the screen now"

struct scenario_file {
    std::string name;
    std::string content;
    bool directory = false;  // a directory of that name instead of a file
};

struct editor_scenario {
    std::string name;   // also its DOS directory and key file: 8 characters at most
    std::uint8_t mode;  // 3: the colour run; 7: the monochrome (Hercules) run
    std::vector<scenario_file> files;
    std::vector<std::uint16_t> keys;
    // The disk it runs on; the fake front has no twin of the other two, so their outcome is
    // spelled out by the tests.
    enum class disk {
        plain,
        read_only,  // a drive that refuses every create, delete and rename (a CD-ROM)
        full,       // a disk that fills up after 2500 bytes (ZOKFULL.COM, the editor on it)
    } kind = disk::plain;
    // Files only the DOS front gives a meaning to (what a cut-off replacement leaves), so that
    // the fake front has no twin of this one either.
    bool dos_only = false;
};

const std::vector<editor_scenario>& editor_scenarios();

// How a test names a scenario in its messages.
inline void PrintTo(const editor_scenario& e, std::ostream* out) { *out << e.name; }
