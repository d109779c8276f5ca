// The program on a pty: forked with the pty as its controlling terminal, its output pumped into
// the in-memory terminal (whose answers go back to the program as typed input) and into a second
// libvterm state that keeps the pen and the cursor style.
#include "tests/e2e/pty_session.h"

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

#include "tests/support/child_environment.h"

#ifndef ZOKEDIT_BINARY
#error "ZOKEDIT_BINARY names the program under test"
#endif

// Holds a child on a pty together with a record of all it prints. pump reads the master and feed
// appends to output_, sends the scripted answers whose query has turned up, then passes the bytes
// to screen_ and to vt_, which tracks pen and cursor style. Typed keys, scripted answers and the
// replies of screen_ share one way back, write_all. The waits alternate pump and reap until their
// condition, the child's end or a deadline. The callback here receives cursor changes from
// libvterm, which keeps a new value only if the callback returns nonzero.
struct PtySessionCallbacks {
    static int settermprop(VTermProp prop, VTermValue* value, void* user) {
        auto* self = static_cast<PtySession*>(user);
        if (prop == VTERM_PROP_CURSORSHAPE) self->shape_ = value->number;
        if (prop == VTERM_PROP_CURSORBLINK) self->blink_ = value->boolean != 0;
        return 1;
    }
};

// Before C++17 a static constexpr member needs this definition outside the class as soon as
// something binds a reference to it.
constexpr PtySession::ms PtySession::patience;

namespace {

// Limits the remaining time to the range 0 to cap. Near the end the slice shrinks: with cap 20 and
// 7 ms left it is 7, and less than a whole millisecond counts as 0.
int milliseconds_left(std::chrono::steady_clock::time_point end, int cap) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    end - std::chrono::steady_clock::now())
                    .count();
    return static_cast<int>(std::max<long long>(0, std::min<long long>(left, cap)));
}

// Only screen_ may answer the program. vt_ parses the same queries, and its replies end here.
void discard_output(const char*, std::size_t, void*) {}

// This emulator keeps no cells, so a scroll (a line feed on the last row) has nothing to move;
// without the callback libvterm would call one to move them that is not there.
int scrolled(VTermRect, int, int, void*) { return 1; }

VTermStateCallbacks state_callbacks() {
    VTermStateCallbacks callbacks{};
    callbacks.settermprop = PtySessionCallbacks::settermprop;
    callbacks.scrollrect = scrolled;
    return callbacks;
}

// Shared by all sessions; libvterm stores its address, so it must not be a local of the
// constructor.
const VTermStateCallbacks callbacks = state_callbacks();

}  // namespace

PtySession::PtySession(const std::string& directory, const SessionOptions& options)
    : screen_(options.rows, options.cols) {
    vt_ = vterm_new(options.rows, options.cols);
    vterm_set_utf8(vt_, 1);
    vterm_output_set_callback(vt_, discard_output, nullptr);
    state_ = vterm_obtain_state(vt_);
    // Registered before the reset, because the reset itself reports the initial shape and blink
    // that are saved as the start values below.
    vterm_state_set_callbacks(state_, &callbacks, this);
    vterm_state_reset(state_, 1);
    start_shape_ = shape_;
    start_blink_ = blink_;
    feed(options.shown_before.data(), options.shown_before.size());
    // Searches in output_ shall see the program's own output only, not what the terminal showed
    // before.
    output_.clear();
    // Set after the earlier output was fed, so a query in that text triggers no scripted answer.
    answers_ = options.answers;
    // One search position for each answer, under the same index.
    answered_up_to_.assign(answers_.size(), 0);
    // Without this handler the replies of screen_ are not passed on. Scripted answers do not
    // depend on it, as feed writes them itself.
    if (options.answers_queries)
        screen_.on_reply([this](const char* bytes, std::size_t count) { write_all(bytes, count); });

    winsize size{};
    size.ws_row = static_cast<unsigned short>(options.rows);
    size.ws_col = static_cast<unsigned short>(options.cols);
    // On failure the constructor ends before a child is started.
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) return;
    // The reference for given_back, so it has to be read before the child can change the modes.
    tcgetattr(slave_, &modes_before_);
    // Typing never blocks the test: while the program is not reading, its output is taken in.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);

    ChildEnvironment environment(directory, options.term, options.colorterm, options.environment);
    // argv[0] is the program itself; the arguments from the options follow it.
    std::vector<std::string> argv{options.program.empty() ? ZOKEDIT_BINARY : options.program};
    argv.insert(argv.end(), options.arguments.begin(), options.arguments.end());
    pid_ = start_on_terminal(master_, slave_, argv, directory, environment, options.sighup_ignored);
}

// Kills first, then waits without WNOHANG, so no child outlives the session or stays a zombie. vt_
// is freed last, as feed needs it until the child is gone.
PtySession::~PtySession() {
    if (pid_ > 0 && !exited_) {
        kill(pid_, SIGKILL);
        reap(0);
    }
    if (master_ >= 0) close(master_);
    if (slave_ >= 0) close(slave_);
    if (vt_) vterm_free(vt_);
}

// The slave is preferred while it is open. Once hang_up has closed both sides, tcgetattr fails and
// all fields are zero.
termios PtySession::modes_now() const {
    termios modes{};
    tcgetattr(slave_ >= 0 ? slave_ : master_, &modes);
    return modes;
}

// Stops at the first attribute that is not at its default and names it in *why, which is left
// alone on success and must point to a string.
bool PtySession::pen_is_default(std::string* why) const {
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
        if (v.number != 0) {
            *why = std::string(f.name) + " is still on";
            return false;
        }
    }
    VTermValue fg{}, bg{};
    vterm_state_get_penattr(state_, VTERM_ATTR_FOREGROUND, &fg);
    vterm_state_get_penattr(state_, VTERM_ATTR_BACKGROUND, &bg);
    // Tests how the colour was set, not how it looks: white set by number is not the default, even
    // on a terminal whose default is white.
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

// The start values are those right after the emulator's reset, before any output was fed.
bool PtySession::cursor_style_is_default() const {
    return shape_ == start_shape_ && blink_ == start_blink_;
}

void PtySession::feed(const char* bytes, std::size_t count) {
    if (count == 0) return;
    // The answers given here go back before libvterm's own, as the terminal they stand for
    // would answer in their place.
    output_.append(bytes, count);
    for (std::size_t k = 0; k < answers_.size(); ++k) {
        // The search runs over all output so far, not just the new bytes, so a query split between
        // two reads is still found: "\x1b[?" in one and "u" in the next.
        std::size_t at = output_.find(answers_[k].first, answered_up_to_[k]);
        if (at == std::string::npos) continue;
        // Moves past the query so that it is answered once: a 4-byte query found at 10 makes the
        // next search start at 14.
        answered_up_to_[k] = at + answers_[k].first.size();
        write_all(answers_[k].second.data(), answers_[k].second.size());
    }
    screen_.feed(bytes, count);
    vterm_input_write(vt_, bytes, count);
    received_ += count;
    // Stays true once a byte with the high bit has been seen.
    for (std::size_t i = 0; i < count; ++i) eight_bit_ = eight_bit_ || (bytes[i] & 0x80);
}

// Keeps trying until all bytes are in the pty, with no deadline of its own; an error other than
// EINTR or EAGAIN drops the rest.
void PtySession::write_all(const char* bytes, std::size_t count) {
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
        // write may take only part of the bytes: of 10 with 6 accepted, the next round sends the
        // last 4.
        bytes += n;
        count -= static_cast<std::size_t>(n);
    }
}

void PtySession::type(const std::string& bytes) { write_all(bytes.data(), bytes.size()); }

// Changes the pty's size alone, for which the kernel signals SIGWINCH to the foreground process
// group; both emulators keep their dimensions.
void PtySession::resize(int rows, int cols) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(cols);
    if (master_ >= 0) ioctl(master_, TIOCSWINSZ, &size);
}

// After this nothing can be typed or read: the descriptors are marked -1, and pump only sleeps for
// its timeout.
void PtySession::hang_up() {
    if (slave_ >= 0) close(slave_);
    slave_ = -1;
    if (master_ >= 0) close(master_);
    master_ = -1;
}

void PtySession::signal(int number) {
    // A reaped pid can be given to a new process, so a signal after the end must not be sent.
    if (pid_ > 0 && !exited_) kill(pid_, number);
}

bool PtySession::pump(int timeout_ms) {
    if (master_ < 0) {
        if (timeout_ms > 0) poll(nullptr, 0, timeout_ms);
        return false;
    }
    pollfd fd{master_, POLLIN, 0};
    // A hangup without readable data gives POLLHUP without POLLIN and counts as no output.
    if (poll(&fd, 1, timeout_ms) <= 0 || (fd.revents & POLLIN) == 0) return false;
    char buffer[8192];
    ssize_t n = read(master_, buffer, sizeof buffer);
    if (n <= 0) return false;
    feed(buffer, static_cast<std::size_t>(n));
    return true;
}

// Records a change of the child's state without waiting if flags has WNOHANG. A stop sets stopped_
// and leaves the child to be waited for again; only an end stores status and usage.
void PtySession::reap(int flags) {
    if (pid_ <= 0 || exited_) return;
    int status = 0;
    rusage usage{};
    pid_t done;
    do {
        done = wait4(pid_, &status, flags, &usage);
    } while (done < 0 && errno == EINTR);
    if (done != pid_) return;
    if (WIFSTOPPED(status)) {
        stopped_ = true;
        return;
    }
    stopped_ = false;
    if (WIFCONTINUED(status)) return;
    exited_ = true;
    status_ = status;
    usage_ = usage;
}

bool PtySession::wait_for(const std::function<bool(const TerminalScreen&)>& condition,
                          ms deadline) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    for (;;) {
        // Tested before any waiting, so a condition that already holds returns at once, even with
        // a deadline of zero.
        if (condition(screen_)) return true;
        int left = milliseconds_left(end, 50);
        if (left == 0) return false;
        if (!pump(left)) {
            reap(WNOHANG);
            if (exited_) {
                // The program's last output is taken in before the final test, whose result is the
                // answer even though the program has ended.
                while (pump(0)) {
                }
                return condition(screen_);
            }
        }
    }
}

void PtySession::settle(ms quiet, ms deadline) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    const int quiet_ms = static_cast<int>(quiet.count());
    while (milliseconds_left(end, quiet_ms) > 0) {
        // No output for the whole slice means the screen is quiet. Any output starts a new slice,
        // up to the deadline.
        if (!pump(milliseconds_left(end, quiet_ms))) return;
    }
}

bool PtySession::wait_input_taken(ms deadline) {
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
            // Waiting input restarts the count. If the queue is empty at 0 ms, holds a byte at 30
            // and is empty again at 40, true comes no earlier than 90.
            empty_since = never;
        } else if (empty_since == never) {
            empty_since = now;
        } else if (now - empty_since >= ms(50)) {
            return true;
        }
        int left = milliseconds_left(end, 10);
        if (left == 0 || exited_) return false;
        pump(left);
        reap(WNOHANG);
    }
}

bool PtySession::wait_stopped(ms deadline) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    // Forgets an earlier stop, so that only one reported during this call counts.
    stopped_ = false;
    while (!stopped_ && !exited_) {
        int left = milliseconds_left(end, 20);
        if (left == 0) return false;
        pump(left);
        reap(WNOHANG | WUNTRACED);
    }
    while (pump(20)) {
    }
    // False if the program ended instead of stopping.
    return stopped_;
}

bool PtySession::wait_exit(ms deadline) {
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

// Sums user and system time from the usage that reap stored at the child's end; the microseconds
// are divided by 1e6, so 300000 and 200000 add 0.5.
double PtySession::cpu_seconds() const {
    return static_cast<double>(usage_.ru_utime.tv_sec + usage_.ru_stime.tv_sec) +
           static_cast<double>(usage_.ru_utime.tv_usec + usage_.ru_stime.tv_usec) / 1e6;
}
