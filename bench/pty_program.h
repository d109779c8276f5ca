// A program measured from outside: started on an 80x25 pseudo-terminal, its output counted and
// shown on an in-memory terminal that answers its queries (the cursor position report above all),
// and its process looked at through /proc while it runs.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/terminal_screen.h"

struct ProcessCounters {
    long ticks = 0;             // user and system CPU time, in clock ticks
    long wakeups = 0;           // voluntary context switches: each a sleep that ended
    long peak_resident_kb = 0;  // VmHWM
};

class PtyProgram {
  public:
    using Clock = std::chrono::steady_clock;

    // What the terminal answers: every question, or all but the device attributes (DA1), as
    // some minimal emulators and serial consoles do.
    enum class answers { every, no_device_attributes };

    // argv[0] is run as it stands (a path); directory is its working directory.
    PtyProgram(const std::vector<std::string>& argv, const std::string& directory,
               answers given = answers::every);
    ~PtyProgram();  // a program still running is killed
    PtyProgram(const PtyProgram&) = delete;
    PtyProgram& operator=(const PtyProgram&) = delete;

    bool started() const { return pid_ > 0; }
    Clock::time_point started_at() const { return started_at_; }
    const TerminalScreen& screen() const { return screen_; }
    std::size_t bytes_received() const { return received_; }
    // The program asked for the cursor keys' application form (DECCKM), as curses does with its
    // keypad mode: a terminal then sends SS3 A for Up instead of CSI A.
    bool application_cursor_keys() const { return application_keys_; }
    // The program asked for the mouse's reports (button-event tracking, DECSET 1002).
    bool mouse_reporting() const { return mouse_reporting_; }

    void type(const std::string& bytes);
    // Writes bytes as fast as the terminal takes them, taking in output meanwhile.
    void type_fast(const std::string& bytes);
    // Takes in output until the condition holds (true) or the time runs out (false).
    bool wait_for(const std::function<bool(const TerminalScreen&)>& condition,
                  std::chrono::milliseconds patience);
    // The quiet after a key: every byte typed read, the program asleep, and no output for quiet.
    bool settle(std::chrono::milliseconds quiet, std::chrono::milliseconds patience);
    // Takes in output for a while, whatever comes.
    void pump_for(std::chrono::milliseconds span);
    bool wait_exit(std::chrono::milliseconds patience);
    bool exited() const { return exited_; }
    int status() const { return status_; }

    ProcessCounters counters() const;

  private:
    bool pump(int timeout_ms);
    void take(const char* bytes, std::size_t count);
    void note_private_modes(const std::string& bytes, std::string* rest);
    void write_all(const char* bytes, std::size_t count);
    bool asleep() const;
    void reap(int flags);

    TerminalScreen screen_;
    int master_ = -1, slave_ = -1;
    pid_t pid_ = -1;
    Clock::time_point started_at_;
    Clock::time_point last_output_;
    std::size_t received_ = 0;
    std::string tail_;  // a mode sequence cut by a read, for the next one
    bool application_keys_ = false;
    bool mouse_reporting_ = false;
    bool exited_ = false;
    int status_ = 0;
};
