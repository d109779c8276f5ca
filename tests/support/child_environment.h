// The environment the program is started with: a small, fixed one, so that nothing of the test
// runner's own terminal (its TERM, COLORTERM, LINES or a multiplexer's variables) reaches it.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

class ChildEnvironment {
  public:
    // more: further NAME=value entries, such as a preloaded library and its settings.
    ChildEnvironment(const std::string& home, const std::string& term, const std::string& colorterm,
                     const std::vector<std::string>& more = {});
    char* const* envp() { return pointers_.data(); }

  private:
    std::vector<std::string> entries_;
    std::vector<char*> pointers_;
};

// Forks the program (a path) with the pty's slave side as its controlling terminal and its standard
// streams, in directory; the parent gets the child's pid (or -1). SIGHUP starts ignored when
// asked (as under nohup); a fatal signal leaves no core file.
pid_t start_on_terminal(int master, int slave, const std::string& program,
                        const std::string& directory, ChildEnvironment& environment,
                        bool sighup_ignored = false);
// The same with arguments: argv[0] is the program's path (a program under valgrind, say).
pid_t start_on_terminal(int master, int slave, const std::vector<std::string>& argv,
                        const std::string& directory, ChildEnvironment& environment,
                        bool sighup_ignored = false);
