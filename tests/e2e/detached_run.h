// The program started with no controlling terminal at all: a new session, standard input from
// /dev/null, standard output and standard error caught in pipes.
#pragma once

#include <chrono>
#include <string>

struct DetachedRun {
    bool ended = false;  // false: it did not end within the deadline (and was killed)
    int status = 0;      // wait status
    std::string out, err;
};

DetachedRun run_detached(const std::string& directory,
                         std::chrono::milliseconds deadline = std::chrono::milliseconds(5000));
