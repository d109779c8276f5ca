// A run without a terminal: both pipes are drained until they close, then the child is reaped.
#include "tests/e2e/detached_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "tests/support/child_environment.h"

// Starts a program in a new session and hands back what it wrote and how it ended. Pipes and the
// argument list are made first, the child wires them to its standard streams and execs, and the
// parent collects output through poll before it waits for the exit. One end time bounds both the
// draining and the wait, so a slow reader phase leaves less time for the exit.
DetachedRun run_detached(const std::string& directory, std::chrono::milliseconds deadline,
                         std::vector<std::string> arguments) {
    DetachedRun run;
    int out_pipe[2], err_pipe[2];
    if (pipe(out_pipe) != 0) return run;
    if (pipe(err_pipe) != 0) {
        close(out_pipe[0]);
        close(out_pipe[1]);
        return run;
    }
    ChildEnvironment environment(directory, "xterm-256color", "");
    // Built before the fork, so that the child only has to exec; execve wants writable strings.
    if (arguments.empty()) arguments.push_back(ZOKEDIT_BINARY);
    std::vector<char*> argv;
    for (auto& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);

    pid_t pid = fork();
    if (pid == 0) {
        setsid();
        int null_in = open("/dev/null", O_RDONLY);
        dup2(null_in, 0);
        dup2(out_pipe[1], 1);
        dup2(err_pipe[1], 2);
        close(null_in);
        close(out_pipe[0]);
        close(out_pipe[1]);
        close(err_pipe[0]);
        close(err_pipe[1]);
        if (chdir(directory.c_str()) != 0) _exit(126);
        execve(argv[0], argv.data(), environment.envp());
        // Reached only when execve fails. _exit skips the exit handlers and stdio buffers copied
        // from the parent by the fork, and 127 arrives in the wait status.
        _exit(127);
    }
    // While the parent holds a write end, read can never return 0 and the drain would last until
    // the deadline.
    close(out_pipe[1]);
    close(err_pipe[1]);

    const auto end = std::chrono::steady_clock::now() + deadline;
    pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&run.out, &run.err};
    int open_pipes = 2;
    while (open_pipes > 0) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                        end - std::chrono::steady_clock::now())
                        .count();
        if (left <= 0) break;
        if (poll(fds, 2, static_cast<int>(left)) <= 0) continue;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char buffer[4096];
            ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                close(fds[i].fd);
                // poll skips negative descriptors, so the other pipe can go on alone; the cleanup
                // below relies on the same mark.
                fds[i].fd = -1;
                --open_pipes;
            }
        }
    }
    for (auto& fd : fds)
        if (fd.fd >= 0) close(fd.fd);

    int status = 0;
    pid_t done = 0;
    while (std::chrono::steady_clock::now() < end) {
        done = waitpid(pid, &status, WNOHANG);
        if (done != 0) break;
        usleep(5000);
    }
    if (done == pid) {
        run.ended = true;
        run.status = status;
    } else {
        // SIGKILL cannot be caught, so the blocking wait that follows collects the child; its
        // status is not passed on.
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    return run;
}
