// zokboards show and export of a working file against cat of the same file: each program started
// many times in turn, its output to /dev/null, and the median wall time of a run of each, with
// the ratio to cat's.
//   zokboards_vs_cat ZOKBOARDS
#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tests/scratch_dir.h"

namespace {

const int runs = 300;

double now_us() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

// One run of the program, from the fork to its exit, in microseconds.
double run_once(const std::vector<std::string>& command, const std::string& dir) {
    double start = now_us();
    pid_t child = fork();
    if (child == 0) {
        int null = open("/dev/null", O_WRONLY);
        if (null < 0 || chdir(dir.c_str()) != 0) _exit(127);
        dup2(null, 1);
        std::vector<char*> argv;
        for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed\n", command[0].c_str());
        std::exit(1);
    }
    return now_us() - start;
}

double median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zokboards_vs_cat ZOKBOARDS\n");
        return 2;
    }
    // The runs start in the scratch directory: a relative name would no longer lead there.
    char* program = realpath(argv[1], nullptr);
    if (program == nullptr) {
        std::perror(argv[1]);
        return 2;
    }
    ScratchDir dir(memory_backed_base());
    // A working file with every board half filled, as after a session's work.
    std::string file = "ZOK QUIBAR Version 0.7 -- Program / Pelmarostevin\x1A";
    for (int n = 0; n < 10; ++n) {
        for (int i = 0; i < 200; ++i) file += static_cast<char>(i >= 100 && i % 3 ? n + 1 : 0);
    }
    std::ofstream(dir.file("ZOK.BE2"), std::ios::binary) << file;

    const std::vector<std::vector<std::string>> commands = {
        {"cat", "ZOK.BE2"},
        {program, "show", "ZOK.BE2"},
        {program, "export", "ZOK.BE2"},
    };
    // Interleaved, so that a change in the machine's load falls on all of them alike.
    std::vector<std::vector<double>> times(commands.size());
    for (int r = 0; r < runs; ++r) {
        for (std::size_t c = 0; c < commands.size(); ++c) {
            times[c].push_back(run_once(commands[c], dir.path()));
        }
    }
    double cat = median(times[0]);
    std::printf(
        "zokboards against cat of the same working file (%d runs each, median wall time "
        "from fork to exit):\n",
        runs);
    const char* names[] = {"cat ZOK.BE2", "zokboards show ZOK.BE2", "zokboards export ZOK.BE2"};
    for (std::size_t c = 0; c < commands.size(); ++c) {
        std::printf("  %-26s %7.0f us  %5.2f x cat\n", names[c], median(times[c]),
                    median(times[c]) / cat);
    }
    return 0;
}
