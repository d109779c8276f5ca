// The program on a pty held whole by the test: its output goes to the shared in-memory terminal
// and to a second libvterm state that keeps the pen and the cursor style.
#include "tests/e2e/pty_control.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <algorithm>
#include <cerrno>

#include "tests/e2e/child_environment.h"

#ifndef ZOKEDIT_BINARY
#error "ZOKEDIT_BINARY names the program under test"
#endif

// Runs a child on a pty and follows what it prints. Output read from the master by pump goes
// through feed into screen_, which the conditions look at, and into vt_, whose state answers for
// pen and cursor style; replies from screen_ return to the child through write_all. The waits
// share one pattern: pump in short slices, call reap, stop at the deadline. reap alone records a
// stop or the end, and exited_ then bars further signals. libvterm reports cursor properties to
// the callback here, which must return nonzero for the new value to be kept.
struct ControlledPtyCallbacks {
    static int settermprop(VTermProp prop, VTermValue* value, void* user) {
        auto* self = static_cast<ControlledPty*>(user);
        if (prop == VTERM_PROP_CURSORSHAPE) self->shape_ = value->number;
        if (prop == VTERM_PROP_CURSORBLINK) self->blink_ = value->boolean != 0;
        return 1;
    }
};

namespace {

// The time left, held between 0 and cap: with cap 50, 1200 ms left gives 50, 30 gives 30, and a
// deadline already past gives 0, which the loops take as their end.
int milliseconds_left(std::chrono::steady_clock::time_point end, int cap) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    end - std::chrono::steady_clock::now())
                    .count();
    return static_cast<int>(std::max<long long>(0, std::min<long long>(left, cap)));
}

// Replies of the second emulator are dropped. screen_ sees the same bytes and answers them, so the
// program would otherwise get each answer twice.
void discard_output(const char*, std::size_t, void*) {}

VTermStateCallbacks state_callbacks() {
    VTermStateCallbacks callbacks{};
    callbacks.settermprop = ControlledPtyCallbacks::settermprop;
    return callbacks;
}

// libvterm keeps the pointer to this table, not a copy, so the table has to outlive every emulator
// that uses it.
const VTermStateCallbacks callbacks = state_callbacks();

}  // namespace

ControlledPty::ControlledPty(const std::string& directory, const ControlOptions& options)
    : screen_(options.rows, options.cols) {
    vt_ = vterm_new(options.rows, options.cols);
    vterm_set_utf8(vt_, 1);
    vterm_output_set_callback(vt_, discard_output, nullptr);
    state_ = vterm_obtain_state(vt_);
    vterm_state_set_callbacks(state_, &callbacks, this);
    // The reset reports the initial cursor shape and blink through settermprop, so the callbacks
    // must be registered before it and the start values copied after it.
    vterm_state_reset(state_, 1);
    start_shape_ = shape_;
    start_blink_ = blink_;
    // Fed before on_reply is set, so a query within the earlier output sends no answer to the
    // program.
    feed(options.shown_before.data(), options.shown_before.size());
    screen_.on_reply([this](const char* bytes, std::size_t count) { write_all(bytes, count); });

    winsize size{};
    size.ws_row = static_cast<unsigned short>(options.rows);
    size.ws_col = static_cast<unsigned short>(options.cols);
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) return;
    // Taken before the child starts, while nothing has changed the modes yet.
    tcgetattr(slave_, &modes_before_);
    // Typing never blocks the test: while the program is not reading, its output is taken in.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);

    ChildEnvironment environment(directory, "xterm-256color", "", options.environment);
    pid_ = start_on_terminal(master_, slave_, directory, environment, options.sighup_ignored);
}

// The SIGKILL comes before the blocking reap(0), which would otherwise wait for a program that may
// never end. A child already reaped is skipped, since its pid may belong to another process by
// now.
ControlledPty::~ControlledPty() {
    if (pid_ > 0 && !exited_) {
        kill(pid_, SIGKILL);
        reap(0);
    }
    if (master_ >= 0) close(master_);
    if (slave_ >= 0) close(slave_);
    if (vt_) vterm_free(vt_);
}

// With the slave closed the master is asked instead. After hang_up both are -1, the call fails and
// the zeroed structure is returned.
termios ControlledPty::modes_now() const {
    termios modes{};
    tcgetattr(slave_ >= 0 ? slave_ : master_, &modes);
    return modes;
}

// Fills *why only when it returns false; why must not be null.
bool ControlledPty::pen_is_default(std::string* why) const {
    struct {
        VTermAttr attr;
        const char* name;
    } flags[] = {{VTERM_ATTR_BOLD, "bold"},       {VTERM_ATTR_UNDERLINE, "underline"},
                 {VTERM_ATTR_ITALIC, "italic"},   {VTERM_ATTR_BLINK, "blink"},
                 {VTERM_ATTR_REVERSE, "reverse"}, {VTERM_ATTR_STRIKE, "strike"},
                 {VTERM_ATTR_FONT, "font"}};
    for (const auto& f : flags) {
        VTermValue v{};
        vterm_state_get_penattr(state_, f.attr, &v);
        // Zero means off for the flags, no underline for that attribute and the primary font for
        // VTERM_ATTR_FONT, so one test serves all of them.
        if (v.number != 0) {
            *why = std::string(f.name) + " is still on";
            return false;
        }
    }
    VTermValue fg{}, bg{};
    vterm_state_get_penattr(state_, VTERM_ATTR_FOREGROUND, &fg);
    vterm_state_get_penattr(state_, VTERM_ATTR_BACKGROUND, &bg);
    // The macro looks at the colour's default mark, not its RGB value: a colour set explicitly
    // fails even if it looks the same as the default.
    if (!VTERM_COLOR_IS_DEFAULT_FG(&fg.color)) {
        *why = "the foreground colour is not the default";
        return false;
    }
    if (!VTERM_COLOR_IS_DEFAULT_BG(&bg.color)) {
        *why = "the background colour is not the default";
        return false;
    }
    return true;
}

bool ControlledPty::cursor_style_is_default() const {
    return shape_ == start_shape_ && blink_ == start_blink_;
}

void ControlledPty::feed(const char* bytes, std::size_t count) {
    if (count == 0) return;
    screen_.feed(bytes, count);
    vterm_input_write(vt_, bytes, count);
    received_ += count;
}

// Returns once everything is written, the master is closed or write fails for another reason. A
// short write is normal on a non-blocking pty, so the loop goes on with the rest.
void ControlledPty::write_all(const char* bytes, std::size_t count) {
    while (count > 0 && master_ >= 0) {
        ssize_t n = write(master_, bytes, count);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN) {
                // The program is not reading (stopped, or busy): keep its output flowing.
                pump(10);
                continue;
            }
            return;
        }
        bytes += n;
        count -= static_cast<std::size_t>(n);
    }
}

void ControlledPty::type(const std::string& bytes) { write_all(bytes.data(), bytes.size()); }

// The kernel sends SIGWINCH to the foreground process group when the size changes. screen_ and vt_
// keep the size they were built with.
void ControlledPty::resize(int rows, int cols) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(cols);
    if (master_ >= 0) ioctl(master_, TIOCSWINSZ, &size);
}

// Closing the master hangs up the terminal. The -1 values are what pump, write_all, resize and the
// destructor test before they use a descriptor.
void ControlledPty::hang_up() {
    if (slave_ >= 0) close(slave_);
    slave_ = -1;
    if (master_ >= 0) close(master_);
    master_ = -1;
}

void ControlledPty::signal(int number) {
    if (pid_ > 0 && !exited_) kill(pid_, number);
}

// True only if bytes were taken in; false covers a timeout, an interrupted poll and a failed read
// alike. One call reads at most one buffer, so callers that want everything loop until false.
bool ControlledPty::pump(int timeout_ms) {
    if (master_ < 0) {
        // A poll without descriptors is a plain sleep; it keeps the wait loops from spinning after
        // hang_up.
        if (timeout_ms > 0) poll(nullptr, 0, timeout_ms);
        return false;
    }
    pollfd fd{master_, POLLIN, 0};
    if (poll(&fd, 1, timeout_ms) <= 0 || (fd.revents & POLLIN) == 0) return false;
    char buffer[8192];
    ssize_t n = read(master_, buffer, sizeof buffer);
    if (n <= 0) return false;
    feed(buffer, static_cast<std::size_t>(n));
    return true;
}

void ControlledPty::reap(int flags) {
    if (pid_ <= 0 || exited_) return;
    int status = 0;
    rusage usage{};
    pid_t done;
    do {
        done = wait4(pid_, &status, flags, &usage);
    } while (done < 0 && errno == EINTR);
    // wait4 gives 0 under WNOHANG when nothing has changed, and -1 on an error; the recorded state
    // stays as it was.
    if (done != pid_) return;
    if (WIFSTOPPED(status)) {
        stopped_ = true;
        return;
    }
    stopped_ = false;
    if (WIFCONTINUED(status)) return;
    // The pid is released by this wait, so from here on neither wait4 nor kill may be used on it.
    exited_ = true;
    status_ = status;
    usage_ = usage;
}

bool ControlledPty::wait_for(const std::function<bool(const TerminalScreen&)>& condition,
                             ms deadline) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    for (;;) {
        if (condition(screen_)) return true;
        int left = milliseconds_left(end, 50);
        if (left == 0) return false;
        // The child's state is looked at only when no output came, so a busy program's output is
        // handled first.
        if (!pump(left)) {
            reap(WNOHANG);
            if (exited_) {
                // Output written just before the end may still be in the pty and may be what makes
                // the condition true.
                while (pump(0)) {
                }
                return condition(screen_);
            }
        }
    }
}

// Returns after a pause of quiet without output, or at the deadline. With quiet at 100 ms and
// output at 60 and 200 ms, the second wait runs from 60 to 160 and ends it there.
void ControlledPty::settle(ms quiet, ms deadline) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    const int quiet_ms = static_cast<int>(quiet.count());
    while (milliseconds_left(end, quiet_ms) > 0) {
        if (!pump(milliseconds_left(end, quiet_ms))) return;
    }
}

bool ControlledPty::wait_input_taken(ms deadline) {
    using clock = std::chrono::steady_clock;
    const auto end = clock::now() + deadline;
    // A byte written to the master may take a moment to reach the queue that FIONREAD counts:
    // an empty queue counts only once it has stayed empty for a while.
    const auto never = clock::time_point::max();
    auto empty_since = never;
    for (;;) {
        int waiting = 0;
        if (slave_ < 0 || ioctl(slave_, FIONREAD, &waiting) != 0) return false;
        const auto now = clock::now();
        if (waiting != 0) {
            empty_since = never;
        } else if (empty_since == never) {
            empty_since = now;
        } else if (now - empty_since >= ms(50)) {
            return true;
        }
        int left = milliseconds_left(end, 10);
        if (left == 0 || exited_) return false;
        // Taking in output also frees a program blocked on writing, which could not get to its
        // input otherwise.
        pump(left);
        reap(WNOHANG);
    }
}

bool ControlledPty::wait_stopped(ms deadline) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    // A stop seen earlier may still be recorded and would end this wait at once.
    stopped_ = false;
    while (!stopped_ && !exited_) {
        int left = milliseconds_left(end, 20);
        if (left == 0) return false;
        pump(left);
        // Without WUNTRACED wait4 would not report a stop.
        reap(WNOHANG | WUNTRACED);
    }
    while (pump(20)) {
    }
    return stopped_;
}

bool ControlledPty::wait_exit(ms deadline) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!exited_) {
        int left = milliseconds_left(end, 20);
        if (left == 0) return false;
        pump(left);
        reap(WNOHANG);
    }
    // The last output is still in the pty: the slave side is held open here.
    while (pump(20)) {
    }
    return true;
}

// User plus system time, as recorded when the child was reaped after its end: 1 s 250000 us and 0
// s 500000 us give 1 + 0.75 = 1.75.
double ControlledPty::cpu_seconds() const {
    return static_cast<double>(usage_.ru_utime.tv_sec + usage_.ru_stime.tv_sec) +
           static_cast<double>(usage_.ru_utime.tv_usec + usage_.ru_stime.tv_usec) / 1e6;
}
