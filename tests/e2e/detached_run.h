// The program started with no controlling terminal at all: a new session, standard input from
// /dev/null, standard output and standard error caught in pipes.
#pragma once

#include <chrono>
#include <string>
#include <vector>

struct DetachedRun {
    bool ended = false;  // false: it did not end within the deadline (and was killed)
    int status = 0;      // wait status
    std::string out, err;
};

// argv: the program's path (zokedit when empty) and its arguments.
DetachedRun run_detached(const std::string& directory,
                         std::chrono::milliseconds deadline = std::chrono::milliseconds(5000),
                         std::vector<std::string> argv = {});
