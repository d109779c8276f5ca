// The program's environment, built before the fork so that the child only has to exec.
#include "tests/support/child_environment.h"

#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>

// Entries are gathered in full before any pointer to them is taken, so entries_ must not change
// once the constructor ends. An empty term or colorterm leaves that variable out instead of
// setting it empty.
ChildEnvironment::ChildEnvironment(const std::string& home, const std::string& term,
                                   const std::string& colorterm,
                                   const std::vector<std::string>& more) {
    const char* path = std::getenv("PATH");
    if (path != nullptr) entries_.push_back(std::string("PATH=") + path);
    entries_.push_back("HOME=" + home);
    entries_.push_back("LANG=C.UTF-8");
    if (!term.empty()) entries_.push_back("TERM=" + term);
    if (!colorterm.empty()) entries_.push_back("COLORTERM=" + colorterm);
    entries_.insert(entries_.end(), more.begin(), more.end());
    // Growing entries_ could move its strings and leave these pointers dangling, so this follows
    // the last insertion.
    for (auto& entry : entries_) pointers_.push_back(entry.data());
    pointers_.push_back(nullptr);
}

pid_t start_on_terminal(int master, int slave, const std::string& program,
                        const std::string& directory, ChildEnvironment& environment,
                        bool sighup_ignored) {
    return start_on_terminal(master, slave, std::vector<std::string>{program}, directory,
                             environment, sighup_ignored);
}

pid_t start_on_terminal(int master, int slave, const std::vector<std::string>& arguments,
                        const std::string& directory, ChildEnvironment& environment,
                        bool sighup_ignored) {
    // Built before the fork, so that the child only has to exec; execve wants writable strings.
    std::vector<std::string> copies = arguments;
    std::vector<char*> argv;
    for (auto& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        // Only a session leader can take a controlling terminal, so setsid comes before TIOCSCTTY.
        setsid();
        ioctl(slave, TIOCSCTTY, 0);
        dup2(slave, 0);
        dup2(slave, 1);
        dup2(slave, 2);
        // A slave numbered 0 to 2 is itself one of the standard streams and must stay open.
        if (slave > 2) close(slave);
        // A master left open in the child would keep the terminal from hanging up when the parent
        // closes its own.
        close(master);
        ::signal(SIGPIPE, SIG_DFL);
        ::signal(SIGHUP, sighup_ignored ? SIG_IGN : SIG_DFL);
        rlimit no_core{0, 0};
        setrlimit(RLIMIT_CORE, &no_core);
        if (chdir(directory.c_str()) != 0) _exit(126);
        // A relative program path is resolved from directory, since chdir has already happened.
        execve(argv[0], argv.data(), environment.envp());
        // Reached only when execve fails: status 127, against 126 for a failed chdir. _exit skips
        // flushing stdio buffers copied from the parent.
        _exit(127);
    }
    return pid;
}
