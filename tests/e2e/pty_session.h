// The real zokedit on a pseudo-terminal: started in a directory of its own with a terminal of a
// given size and type, its output shown on an in-memory terminal, keys typed as a terminal sends
// them, and its end observed.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <functional>
#include <string>

#include "tests/e2e/terminal_screen.h"

struct SessionOptions {
    int rows = 25;
    int cols = 80;
    std::string term = "xterm-256color";
    std::string colorterm;  // empty: not set at all
    // Shown on the terminal before the program starts, as a shell would have left it.
    std::string shown_before;
    // False: the terminal never answers a query (as some serial terminals and pipes do not).
    bool answers_queries = true;
};

class PtySession {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds patience{5000};

    PtySession(const std::string& directory, const SessionOptions& options);
    // A child still running is killed.
    ~PtySession();
    PtySession(const PtySession&) = delete;
    PtySession& operator=(const PtySession&) = delete;

    // False when the pty or the child could not be made.
    bool started() const { return pid_ > 0; }
    const TerminalScreen& screen() const { return screen_; }

    // The terminal modes of the pty as they stood before the program started, and now.
    const termios& modes_before() const { return modes_before_; }
    termios modes_now() const;

    // Types one key (or any bytes) as the terminal sends it.
    void type(const std::string& bytes);

    // Takes in what the program writes until the condition holds on the screen; false once the
    // deadline has passed (or the program has ended) without it.
    bool wait_for(const std::function<bool(const TerminalScreen&)>& condition,
                  std::chrono::milliseconds deadline = patience);
    // Takes in output until the program has written nothing for quiet (a short spell, to let a
    // screen that should not change show that it does not), or the deadline passes.
    void settle(std::chrono::milliseconds quiet = std::chrono::milliseconds(150),
                std::chrono::milliseconds deadline = patience);

    // Sends a signal to the program.
    void signal(int number);
    // Waits for the program's end, taking in its output meanwhile; false at the deadline.
    bool wait_exit(std::chrono::milliseconds deadline = patience);
    bool exited() const { return exited_; }
    // The wait status of the ended program (WIFEXITED, WEXITSTATUS, WIFSIGNALED...).
    int status() const { return status_; }

  private:
    // Reads what is there within the time-out; false when nothing came.
    bool pump(int timeout_ms);
    void reap(bool block);
    void write_all(const char* bytes, std::size_t count);

    TerminalScreen screen_;
    int master_ = -1;
    int slave_ = -1;  // held open so that the output of an ended program stays readable
    pid_t pid_ = -1;
    bool exited_ = false;
    int status_ = 0;
    termios modes_before_{};
};
