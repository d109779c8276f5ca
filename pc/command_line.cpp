// The programs' command line, parsed before the PC starts, so that a question about the program
// never opens the terminal or the console or reads or writes a file. The same on Linux and
// Windows; only entering the directory is each system's own (pc/enter_directory.h).
#include "pc/command_line.h"

#include <cstdio>
#include <cstring>

#include "pc/enter_directory.h"

namespace {

void print_usage(std::FILE* to, const program_about& about) {
    std::fprintf(to, "usage: %s [-h | --help] [--version]%s", about.name,
                 about.takes_directory ? " [DIRECTORY]" : "");
}

// One line on standard error: what was not understood, and the usage.
int refuse(const program_about& about, const char* what, const char* argument) {
    std::fprintf(stderr, "%s: %s '%s'; ", about.name, what, argument);
    print_usage(stderr, about);
    std::fputc('\n', stderr);
    return 2;
}

// Every line within 79 columns, so that the help reads unwrapped on an 80-column terminal.
int print_help(const program_about& about) {
    print_usage(stdout, about);
    std::printf("\n%s\n\n", about.summary);
    if (about.takes_directory)
        std::printf(
            "  DIRECTORY      edit the files there, as if started in it\n"
            "                 (default: the current directory)\n");
    std::printf(
        "  -h, --help     show this help and exit\n"
        "  --version      show the name and version and exit\n");
    return std::fflush(stdout) == 0 ? 0 : 1;
}

// The directory must be one the program can list and enter: anything else is an error named
// with its reason, before any file is looked at.
int enter(const program_about& about, const char* directory) {
    int error = pc_enter_directory(directory);
    if (error == 0) return pc_command_line_go_on;
    std::fprintf(stderr, "%s: %s: %s\n", about.name, directory, std::strerror(error));
    return 1;
}

}  // namespace

int pc_command_line(int argc, char** argv, const program_about& about) {
    const char* directory = nullptr;
    bool options_ended = false;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (!options_ended && arg[0] == '-' && arg[1] != 0) {
            if (std::strcmp(arg, "--") == 0) {
                options_ended = true;
            } else if (std::strcmp(arg, "-h") == 0 || std::strcmp(arg, "--help") == 0) {
                return print_help(about);
            } else if (std::strcmp(arg, "--version") == 0) {
                std::printf("%s %s\n", about.name, about.version);
                return std::fflush(stdout) == 0 ? 0 : 1;
            } else {
                return refuse(about, "unknown option", arg);
            }
        } else if (about.takes_directory && directory == nullptr) {
            directory = arg;
        } else {
            return refuse(about, "unexpected argument", arg);
        }
    }
    return directory == nullptr ? pc_command_line_go_on : enter(about, directory);
}
