// The program on a pty: forked with the pty as its controlling terminal, its output pumped into
// the in-memory terminal, whose answers go back to the program as typed input.
#include "tests/e2e/pty_session.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "tests/e2e/child_environment.h"

#ifndef ZOKEDIT_BINARY
#error "ZOKEDIT_BINARY names the program under test"
#endif

constexpr std::chrono::milliseconds PtySession::patience;

namespace {

int milliseconds_left(PtySession::Clock::time_point end, int cap) {
    auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(end - PtySession::Clock::now())
            .count();
    if (left < 0) return 0;
    return static_cast<int>(std::min<long long>(left, cap));
}

}  // namespace

PtySession::PtySession(const std::string& directory, const SessionOptions& options)
    : screen_(options.rows, options.cols) {
    screen_.feed(options.shown_before);
    if (options.answers_queries)
        screen_.on_reply([this](const char* bytes, std::size_t count) { write_all(bytes, count); });

    winsize size{};
    size.ws_row = static_cast<unsigned short>(options.rows);
    size.ws_col = static_cast<unsigned short>(options.cols);
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) return;
    tcgetattr(slave_, &modes_before_);

    ChildEnvironment environment(directory, options.term, options.colorterm);
    pid_ = start_on_terminal(master_, slave_, directory, environment, false);
}

PtySession::~PtySession() {
    if (pid_ > 0 && !exited_) {
        kill(pid_, SIGKILL);
        reap(true);
    }
    if (master_ >= 0) close(master_);
    if (slave_ >= 0) close(slave_);
}

termios PtySession::modes_now() const {
    termios modes{};
    tcgetattr(slave_, &modes);
    return modes;
}

void PtySession::write_all(const char* bytes, std::size_t count) {
    while (count > 0 && master_ >= 0) {
        ssize_t n = write(master_, bytes, count);
        if (n < 0) {
            if (errno == EINTR) continue;
            return;
        }
        bytes += n;
        count -= static_cast<std::size_t>(n);
    }
}

void PtySession::type(const std::string& bytes) { write_all(bytes.data(), bytes.size()); }

bool PtySession::pump(int timeout_ms) {
    if (master_ < 0) return false;
    pollfd fd{master_, POLLIN, 0};
    int ready = poll(&fd, 1, timeout_ms);
    if (ready <= 0 || (fd.revents & POLLIN) == 0) return false;
    char buffer[8192];
    ssize_t n = read(master_, buffer, sizeof buffer);
    if (n <= 0) return false;
    screen_.feed(buffer, static_cast<std::size_t>(n));
    return true;
}

void PtySession::reap(bool block) {
    if (pid_ <= 0 || exited_) return;
    int status = 0;
    pid_t done;
    do {
        done = waitpid(pid_, &status, block ? 0 : WNOHANG);
    } while (done < 0 && errno == EINTR);
    if (done == pid_) {
        exited_ = true;
        status_ = status;
    }
}

bool PtySession::wait_for(const std::function<bool(const TerminalScreen&)>& condition,
                          std::chrono::milliseconds deadline) {
    const auto end = Clock::now() + deadline;
    for (;;) {
        if (condition(screen_)) return true;
        int left = milliseconds_left(end, 50);
        if (left == 0) return false;
        if (!pump(left)) {
            if (exited_) return condition(screen_);
            reap(false);
        }
    }
}

void PtySession::settle(std::chrono::milliseconds quiet, std::chrono::milliseconds deadline) {
    const auto end = Clock::now() + deadline;
    const int quiet_ms = static_cast<int>(quiet.count());
    while (milliseconds_left(end, quiet_ms) > 0) {
        if (!pump(milliseconds_left(end, quiet_ms))) return;
    }
}

void PtySession::signal(int number) {
    if (pid_ > 0 && !exited_) kill(pid_, number);
}

bool PtySession::wait_exit(std::chrono::milliseconds deadline) {
    const auto end = Clock::now() + deadline;
    while (!exited_) {
        int left = milliseconds_left(end, 20);
        if (left == 0) return false;
        pump(left);
        reap(false);
    }
    // What the program wrote last is still in the pty, since the test holds the slave side open.
    while (pump(20)) {
    }
    return true;
}
