// The controlling terminal: raw mode, its restore on every exit path (signal handlers included),
// the self-pipe that turns SIGWINCH and SIGCONT into events, and reading and writing bytes.
#include "pc/terminal/tty.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "pc/posix/posix_io.h"

namespace tty {

namespace {

int tty_fd = -1;
termios original;
int wake_pipe[2] = {-1, -1};
volatile sig_atomic_t raw_active = 0;
volatile sig_atomic_t gone = 0;
volatile sig_atomic_t resize_pending = 0;
volatile sig_atomic_t continue_pending = 0;

// Two copies, so that a signal handler always finds a whole one: the other is the one rewritten.
constexpr std::size_t reset_capacity = 64;
char reset_bytes[2][reset_capacity];
std::size_t reset_length[2];
volatile sig_atomic_t reset_current = 0;

[[noreturn]] void no_terminal(const char* why) {
    std::fprintf(stderr, "%s: no terminal: %s\n", program_name(), why);
    std::exit(1);
}

// Async-signal-safe: write(), poll() and tcsetattr() only.
void restore_from_signal() {
    if (!raw_active) return;
    raw_active = 0;
    // write_all uses only write() and poll(), both safe in a handler.
    int which = reset_current;
    if (!gone) posix_io::write_all(tty_fd, reset_bytes[which], reset_length[which]);
    tcsetattr(tty_fd, TCSANOW, &original);
}

void wake() {
    char byte = 0;
    ssize_t ignored = write(wake_pipe[1], &byte, 1);
    (void)ignored;
}

void on_fatal(int sig) {
    restore_from_signal();
    // Still blocked while the handler runs: delivered with its default action on return.
    signal(sig, SIG_DFL);
    raise(sig);
}

void on_stop(int) {
    int saved = errno;
    restore_from_signal();
    raise(SIGSTOP);
    errno = saved;
}

void on_continue(int) {
    int saved = errno;
    continue_pending = 1;
    wake();
    errno = saved;
}

void on_resize(int) {
    int saved = errno;
    resize_pending = 1;
    wake();
    errno = saved;
}

void handle(int sig, void (*handler)(int), int flags) {
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = handler;
    sigfillset(&action.sa_mask);
    action.sa_flags = flags;
    sigaction(sig, &action, nullptr);
}

// A signal the program was started with ignored (nohup, a background job) stays ignored.
void handle_unless_ignored(int sig, void (*handler)(int)) {
    struct sigaction old;
    if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) return;
    handle(sig, handler, 0);
}

void install_handlers() {
    for (int sig : posix_io::ending_signals) handle_unless_ignored(sig, on_fatal);
    const int fatal[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
    for (int sig : fatal) handle(sig, on_fatal, 0);
    handle_unless_ignored(SIGTSTP, on_stop);
    handle(SIGCONT, on_continue, SA_RESTART);
    handle(SIGWINCH, on_resize, SA_RESTART);
    // A write past the file size limit then fails like any other write instead of killing.
    signal(SIGXFSZ, SIG_IGN);
}

[[noreturn]] void terminal_gone() {
    gone = 1;
    restore();
    std::exit(1);
}

}  // namespace

void open_terminal() {
    tty_fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (tty_fd < 0) no_terminal(std::strerror(errno));
    if (tcgetattr(tty_fd, &original) != 0) no_terminal(std::strerror(errno));
    if (pipe2(wake_pipe, O_NONBLOCK | O_CLOEXEC) != 0) no_terminal(std::strerror(errno));
    set_reset_sequence("\x1b[0m\x1b[?25h");
    install_handlers();
    enter_raw();
}

const char* program_name() {
#ifdef __GLIBC__
    return program_invocation_short_name;
#else
    return "zokedit";
#endif
}

bool is_stdout() {
    // /dev/tty is a device of its own, so the devices cannot be compared; but only the
    // controlling terminal answers with this session's id.
    if (!isatty(1)) return false;
    pid_t session = getsid(0);
    return session >= 0 && tcgetsid(1) == session;
}

int descriptor() { return tty_fd; }

void size(int* columns, int* rows) {
    winsize ws;
    if (ioctl(tty_fd, TIOCGWINSZ, &ws) != 0) ws.ws_col = ws.ws_row = 0;
    *columns = ws.ws_col;
    *rows = ws.ws_row;
}

void send(const std::string& bytes) {
    // A failed write means the terminal went away: the next read finds out and ends the program.
    if (!gone && !posix_io::write_all(tty_fd, bytes.data(), bytes.size())) gone = 1;
}

void set_reset_sequence(const std::string& bytes) {
    int spare = 1 - reset_current;
    std::size_t n = bytes.size() < reset_capacity ? bytes.size() : reset_capacity;
    std::memcpy(reset_bytes[spare], bytes.data(), n);
    reset_length[spare] = n;
    reset_current = spare;
}

void restore() {
    sigset_t all, old;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &old);
    if (raw_active) {
        raw_active = 0;
        int which = reset_current;
        if (!gone) posix_io::write_all(tty_fd, reset_bytes[which], reset_length[which]);
        tcsetattr(tty_fd, TCSANOW, &original);
    }
    sigprocmask(SIG_SETMASK, &old, nullptr);
}

void enter_raw() {
    termios raw = original;
    // Every key arrives as its bytes: no echo, no line editing, no signals or flow control from
    // keys, Enter as CR, and output sent as it stands.
    raw.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
    raw.c_oflag &= ~OPOST;
    raw.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw.c_cflag &= ~(CSIZE | PARENB);
    raw.c_cflag |= CS8;
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    // TCSANOW keeps keys typed ahead of the start.
    if (tcsetattr(tty_fd, TCSANOW, &raw) == 0) raw_active = 1;
}

unsigned take_events() {
    // A handler sets its flag before it wakes the pipe: with no flag set there is nothing to take,
    // and a wake-up still in the pipe is drained by the next read_input.
    if (!resize_pending && !continue_pending) return 0;
    char drain[64];
    while (read(wake_pipe[0], drain, sizeof drain) > 0) {
    }
    unsigned events = 0;
    if (resize_pending) {
        resize_pending = 0;
        events |= resized;
    }
    if (continue_pending) {
        continue_pending = 0;
        events |= continued;
    }
    return events;
}

std::size_t read_input(unsigned char* buffer, std::size_t capacity, int timeout_ms) {
    pollfd fds[2] = {{tty_fd, POLLIN, 0}, {wake_pipe[0], POLLIN, 0}};
    int ready = poll(fds, 2, timeout_ms);
    if (ready < 0) {
        if (errno == EINTR) return 0;
        terminal_gone();
    }
    if (ready == 0) return 0;
    if (fds[0].revents & POLLNVAL) terminal_gone();
    if (!(fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
        // Only a wake-up: the event itself waits in its flag for take_events.
        char drain[64];
        while (read(wake_pipe[0], drain, sizeof drain) > 0) {
        }
        return 0;
    }
    ssize_t n = read(tty_fd, buffer, capacity);
    if (n > 0) return static_cast<std::size_t>(n);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return 0;
    terminal_gone();
}

}  // namespace tty
