// The program started with fork and exec; its output caught in files beside the directory.
#include "tests/zokboards/zokboards_run.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#ifndef ZOKBOARDS_BINARY
#error "ZOKBOARDS_BINARY names the program under test"
#endif

namespace {

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void spill(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace

zokboards_result run_zokboards(const std::string& directory, const std::vector<std::string>& args,
                               const std::vector<std::string>& environment,
                               const std::string& input) {
    // Beside the directory, so that the program's own files are all the directory holds.
    std::string base = directory + ".run";
    spill(base + ".in", input);
    pid_t child = fork();
    if (child == 0) {
        if (chdir(directory.c_str()) != 0) _exit(127);
        int in = open((base + ".in").c_str(), O_RDONLY);
        int out = open((base + ".out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open((base + ".err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0 || err < 0) _exit(127);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        // A fixed locale unless the test asks for another: the output depends on it.
        setenv("LC_ALL", "C", 1);
        for (const std::string& entry : environment) putenv(const_cast<char*>(entry.c_str()));
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(ZOKBOARDS_BINARY));
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(ZOKBOARDS_BINARY, argv.data());
        _exit(127);
    }
    zokboards_result result;
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) {
        result.status = WEXITSTATUS(status);
    }
    result.out = slurp(base + ".out");
    result.err = slurp(base + ".err");
    for (const char* ending : {".in", ".out", ".err"}) unlink((base + ending).c_str());
    return result;
}
