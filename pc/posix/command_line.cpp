// The programs' command line on Linux, parsed before the PC starts, so that a question about the
// program never opens the terminal or reads or writes a file.
#include "pc/command_line.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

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
    struct stat st;
    int error = 0;
    if (stat(directory, &st) != 0) {
        error = errno;
    } else if (!S_ISDIR(st.st_mode)) {
        error = ENOTDIR;
    } else if (access(directory, R_OK | X_OK) != 0 || chdir(directory) != 0) {
        error = errno;
    }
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
