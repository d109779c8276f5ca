// The command line of zokboards: which command, its operands and options, checked against what
// the command takes; --help, --version and every mistake answered here.
#pragma once

#include <string>
#include <vector>

// Exit statuses: as diff and cmp have them.
const int status_ok = 0, status_failed = 1, status_usage = 2;

struct command {
    const char* name;
    const char* usage;    // the operands and options, after the command's name
    const char* options;  // the options it takes: 'o' -o FILE, 'd' -d DIR, 'b' --board N,
                          // 'u' --base URL
    int least, most;      // how many operands
};

struct arguments {
    const command* cmd = nullptr;
    std::vector<std::string> operands;
    std::string output, directory, base;
    bool has_output = false, has_directory = false;
    int board = -1;
};

// Reads the command line into a; -1 to go on, else the exit status to end with at once (help
// and version printed, or a mistake told on standard error with the usage line).
int parse_command_line(int argc, char** argv, arguments* a);

// Tells a mistake and the command's usage line on standard error; status_usage.
int usage_error(const command* cmd, const std::string& problem);
