// The real zokedit on a pseudo-terminal: started in a directory of its own with a terminal of a
// given size and type, keys typed as a terminal sends them, its output shown on an in-memory
// terminal. Besides the screen, the test sees the terminal's pen and cursor style as the output
// left them, can resize the window or hang the terminal up, and sees how the program stopped or
// ended and what CPU time it spent.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/terminal_screen.h"

struct VTerm;
struct VTermState;

struct SessionOptions {
    int rows = 25;
    int cols = 80;
    std::string term = "xterm-256color";
    std::string colorterm;                 // empty: not set at all
    std::string shown_before;              // on the terminal before the program starts
    bool answers_queries = true;           // false: as some serial terminals and pipes, never
    bool sighup_ignored = false;           // started as nohup starts a program
    std::vector<std::string> environment;  // further NAME=value entries for the program
    // Questions this terminal answers beyond what libvterm answers itself (as xterm or kitty
    // would): each time the program sends the first, the second is typed back.
    std::vector<std::pair<std::string, std::string>> answers;
    std::string program;  // the program to start; empty: zokedit
    std::vector<std::string> arguments;  // its command line after the program's name
};

class PtySession {
  public:
    using ms = std::chrono::milliseconds;
    using Clock = std::chrono::steady_clock;
    static constexpr ms patience{5000};  // how long the waits wait unless told

    PtySession(const std::string& directory, const SessionOptions& options);
    ~PtySession();  // a child still running is killed
    PtySession(const PtySession&) = delete;
    PtySession& operator=(const PtySession&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    const TerminalScreen& screen() const { return screen_; }
    std::size_t bytes_received() const { return received_; }
    // Whether any byte the program sent had its eighth bit set.
    bool eight_bit_received() const { return eight_bit_; }
    // Every byte the program sent.
    const std::string& output() const { return output_; }

    // The pty's modes before the program started, and now.
    const termios& modes_before() const { return modes_before_; }
    termios modes_now() const;

    // The terminal's state as the output left it: the pen is SGR 0's, the cursor style is the
    // one the terminal started with.
    bool pen_is_default(std::string* why) const;
    bool cursor_style_is_default() const;
    // The cursor's shape as libvterm names it: VTERM_PROP_CURSORSHAPE_BLOCK, _UNDERLINE, _BAR_LEFT.
    int cursor_shape() const { return shape_; }

    void type(const std::string& bytes);
    // Bytes that another program (a shell) writes to the terminal meanwhile.
    void written_by_another(const std::string& bytes) { feed(bytes.data(), bytes.size()); }
    void resize(int rows, int cols);
    // Closes the master side: the terminal goes away under the program.
    void hang_up();
    void signal(int number);

    // Takes in output until the condition holds (true) or the deadline passes (false).
    bool wait_for(const std::function<bool(const TerminalScreen&)>& condition,
                  ms deadline = patience);
    // Takes in output until none came for quiet, or the deadline passed.
    void settle(ms quiet = ms(150), ms deadline = patience);
    // Takes in output until the program has read every byte typed so far (none is left in the
    // terminal's input queue for a while), or the deadline passes (false).
    bool wait_input_taken(ms deadline = ms(30000));
    // Waits for the program to stop (a job-control stop) or to end.
    bool wait_stopped(ms deadline = patience);
    bool wait_exit(ms deadline = patience);
    bool exited() const { return exited_; }
    int status() const { return status_; }
    // CPU time the ended program used, user and system together.
    double cpu_seconds() const;

  private:
    friend struct PtySessionCallbacks;

    bool pump(int timeout_ms);
    void feed(const char* bytes, std::size_t count);
    void reap(int flags);
    void write_all(const char* bytes, std::size_t count);

    TerminalScreen screen_;
    VTerm* vt_ = nullptr;  // a second emulator, for the pen and the cursor style
    VTermState* state_ = nullptr;
    int shape_ = 0, start_shape_ = 0;
    bool blink_ = false, start_blink_ = false;
    int master_ = -1, slave_ = -1;
    pid_t pid_ = -1;
    bool exited_ = false, stopped_ = false;
    int status_ = 0;
    rusage usage_{};
    termios modes_before_{};
    std::size_t received_ = 0;
    bool eight_bit_ = false;
    std::string output_;
    std::vector<std::pair<std::string, std::string>> answers_;
    std::vector<std::size_t> answered_up_to_;  // where each question is looked for next
};
