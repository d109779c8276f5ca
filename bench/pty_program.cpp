// The measured program on a pseudo-terminal: forked with the pty as its controlling terminal, its
// output taken into the in-memory terminal, whose answers go back to it as typed input.
#include "bench/pty_program.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "tests/support/child_environment.h"

namespace {

// The whole milliseconds left until end, held between 0 and cap so that they can serve as a poll
// timeout. With a cap of 20, 35 ms left gives 20 and 7 ms gives 7. A remainder under one
// millisecond is cut to 0, which the callers take as time run out.
int ms_until(PtyProgram::Clock::time_point end, int cap) {
    auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(end - PtyProgram::Clock::now())
            .count();
    if (left < 0) return 0;
    return left < cap ? static_cast<int>(left) : cap;
}

}  // namespace

PtyProgram::PtyProgram(const std::vector<std::string>& argv, const std::string& directory,
                       answers given)
    : screen_(25, 80) {
    // Runs from inside screen_.feed, while take is handling output, and writes the answer to the
    // master as if it had been typed. It captures this, so the object must stay where it is; the
    // deleted copy operations see to that.
    screen_.on_reply([this, given](const char* bytes, std::size_t count) {
        // The device attributes come as CSI ? ... c, in one reply of their own.
        bool device_attributes =
            count > 3 && std::memcmp(bytes, "\x1b[?", 3) == 0 && bytes[count - 1] == 'c';
        if (given == answers::no_device_attributes && device_attributes) return;
        write_all(bytes, count);
    });
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    // On failure pid_ stays -1, so started() is false and the destructor has no process to kill.
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) return;
    // pump reads until nothing is left and the writers count on EAGAIN when the terminal is full;
    // on a blocking descriptor both would hang.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);

    // The e2e tests' fixed environment, so that nothing of the caller's terminal reaches it.
    ChildEnvironment environment(directory, "xterm-256color", "");
    // Taken before the program is started, so times measured from it include the start itself.
    // last_output_ gets the same value to give settle a base before the first byte comes.
    started_at_ = Clock::now();
    last_output_ = started_at_;
    pid_ = start_on_terminal(master_, slave_, argv, directory, environment);
}

// The blocking reap after SIGKILL collects the child, so that no zombie remains. Once exited_ is
// set the pid may belong to another process, hence the check before kill.
PtyProgram::~PtyProgram() {
    if (pid_ > 0 && !exited_) {
        kill(pid_, SIGKILL);
        reap(0);
    }
    if (master_ >= 0) close(master_);
    if (slave_ >= 0) close(slave_);
}

// The DEC private modes set (CSI ? Pm h) or reset (CSI ? Pm l) in bytes, each mode of a list in
// turn; an unfinished sequence at the end is left in *rest for the next bytes.
void PtyProgram::note_private_modes(const std::string& bytes, std::string* rest) {
    std::size_t i = 0;
    rest->clear();
    while ((i = bytes.find("\x1b[?", i)) != std::string::npos) {
        std::size_t end = i + 3;
        while (end < bytes.size() &&
               (std::isdigit(static_cast<unsigned char>(bytes[end])) || bytes[end] == ';'))
            ++end;
        if (end == bytes.size()) {
            *rest = bytes.substr(i);
            return;
        }
        if (bytes[end] == 'h' || bytes[end] == 'l') {
            bool on = bytes[end] == 'h';
            std::size_t from = i + 3;
            while (from < end) {
                std::size_t to = bytes.find(';', from);
                if (to == std::string::npos || to > end) to = end;
                int mode = std::atoi(bytes.substr(from, to - from).c_str());
                // DECCKM, as curses asks for with its keypad mode; button-event tracking.
                if (mode == 1) application_keys_ = on;
                if (mode == 1002) mouse_reporting_ = on;
                from = to + 1;
            }
        }
        i = end;
    }
    // A lone ESC or ESC [ at the very end may begin one.
    std::size_t esc = bytes.rfind('\x1b');
    if (esc != std::string::npos && bytes.size() - esc < 3 &&
        bytes.compare(esc, std::string::npos,
                      std::string("\x1b[?").substr(0, bytes.size() - esc)) == 0)
        *rest = bytes.substr(esc);
}

void PtyProgram::take(const char* bytes, std::size_t count) {
    received_ += count;
    last_output_ = Clock::now();
    screen_.feed(bytes, count);
    std::string seen = tail_;
    seen.append(bytes, count);
    note_private_modes(seen, &tail_);
}

// Waits up to timeout_ms for the first output, then drains what is there without waiting again.
// False means that nothing was taken in.
bool PtyProgram::pump(int timeout_ms) {
    pollfd fd = {master_, POLLIN, 0};
    if (poll(&fd, 1, timeout_ms) <= 0) return false;
    char buffer[65536];
    bool any = false;
    for (;;) {
        ssize_t n = read(master_, buffer, sizeof buffer);
        if (n <= 0) break;
        take(buffer, static_cast<std::size_t>(n));
        any = true;
    }
    return any;
}

// Carries on after partial writes and interruptions; any other error ends it with the rest unsent.
void PtyProgram::write_all(const char* bytes, std::size_t count) {
    while (count > 0) {
        ssize_t n = write(master_, bytes, count);
        if (n > 0) {
            bytes += n;
            count -= static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EAGAIN) {
            // The program is not reading: take in its output so that it is not blocked on us.
            pump(1);
        } else if (!(n < 0 && errno == EINTR)) {
            return;
        }
    }
}

void PtyProgram::type(const std::string& bytes) { write_all(bytes.data(), bytes.size()); }

// Unlike write_all, this drains output after each successful write too, so the program is less
// likely to stall on a full output side while keys pour in.
void PtyProgram::type_fast(const std::string& bytes) {
    const char* at = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = write(master_, at, left);
        if (n > 0) {
            at += n;
            left -= static_cast<std::size_t>(n);
            pump(0);
        } else if (n < 0 && errno == EAGAIN) {
            // Wakes for room to write or for output to read, whichever comes first.
            pollfd fds[1] = {{master_, POLLIN | POLLOUT, 0}};
            poll(fds, 1, 10);
            pump(0);
        } else if (!(n < 0 && errno == EINTR)) {
            return;
        }
    }
}

// The condition is tested before the clock, so one that already holds succeeds even with no
// patience, and output from the last pump is still looked at.
bool PtyProgram::wait_for(const std::function<bool(const TerminalScreen&)>& condition,
                          std::chrono::milliseconds patience) {
    auto end = Clock::now() + patience;
    for (;;) {
        if (condition(screen_)) return true;
        int left = ms_until(end, 20);
        if (left == 0) return false;
        pump(left);
    }
}

// In "12 (a b) S 1" the last parenthesis is followed by a space and then the state, hence close +
// 2. If the process is gone the line is empty and the answer is false.
bool PtyProgram::asleep() const {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(pid_));
    std::ifstream file(path);
    std::string stat;
    std::getline(file, stat);
    // The state follows the command name in parentheses, which may itself hold spaces.
    std::size_t close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'S';
}

bool PtyProgram::settle(std::chrono::milliseconds quiet, std::chrono::milliseconds patience) {
    auto end = Clock::now() + patience;
    auto since = Clock::now();
    for (;;) {
        pump(ms_until(end, 5));
        auto now = Clock::now();
        int waiting = 0;
        if (ioctl(slave_, FIONREAD, &waiting) != 0) return false;
        // Quiet is counted from the call as well as from the last output. Otherwise, after a long
        // silence, a call made right after a key would succeed before the program had reacted.
        // FIONREAD on the slave side gives the typed bytes still unread.
        bool calm = waiting == 0 && now - last_output_ >= quiet && now - since >= quiet;
        if (calm && asleep()) return true;
        if (now >= end) return false;
    }
}

// pump returns as soon as it has taken something in, so it is called again until the span is over.
void PtyProgram::pump_for(std::chrono::milliseconds span) {
    auto end = Clock::now() + span;
    while (ms_until(end, 100) > 0) pump(ms_until(end, 100));
}

// With flags 0 this blocks until the child ends; with WNOHANG it only looks. status_ keeps the raw
// wait status, to be read with WIFEXITED and its kin.
void PtyProgram::reap(int flags) {
    if (pid_ <= 0 || exited_) return;
    int status = 0;
    if (waitpid(pid_, &status, flags) == pid_) {
        exited_ = true;
        status_ = status;
    }
}

// Output is taken in while waiting, since a program blocked on a full terminal could not exit. The
// pump after the reap collects its last bytes.
bool PtyProgram::wait_exit(std::chrono::milliseconds patience) {
    auto end = Clock::now() + patience;
    for (;;) {
        reap(WNOHANG);
        if (exited_) {
            pump(0);
            return true;
        }
        int left = ms_until(end, 10);
        if (left == 0) return false;
        pump(left);
    }
}

// Must be called before the child is reaped: afterwards its /proc entry is gone and the counters
// stay 0.
ProcessCounters PtyProgram::counters() const {
    ProcessCounters out;
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(pid_));
    std::ifstream stat_file(path);
    std::string stat;
    std::getline(stat_file, stat);
    std::size_t close = stat.rfind(')');
    if (close != std::string::npos) {
        // After the name: state (field 3) ... utime (14) and stime (15).
        std::istringstream fields(stat.substr(close + 2));
        std::string field;
        // Counting starts at 3 because the pid and the name are already cut off. A utime of 12 and
        // an stime of 5 give 17 ticks.
        for (int n = 3; n <= 15 && fields >> field; ++n) {
            if (n == 14 || n == 15) out.ticks += std::stol(field);
        }
    }
    std::snprintf(path, sizeof path, "/proc/%d/status", static_cast<int>(pid_));
    std::ifstream status_file(path);
    std::string line;
    while (std::getline(status_file, line)) {
        // Comparing from the start of the line keeps "nonvoluntary_ctxt_switches:" from matching.
        if (line.compare(0, 24, "voluntary_ctxt_switches:") == 0)
            out.wakeups = std::stol(line.substr(24));
        else if (line.compare(0, 6, "VmHWM:") == 0)
            out.peak_resident_kb = std::stol(line.substr(6));
    }
    return out;
}
