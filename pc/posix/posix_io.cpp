// The POSIX helpers shared by the hosts and the file streams.
#include "pc/posix/posix_io.h"

#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

namespace posix_io {

// Output loops until the kernel has taken the whole buffer, and time comes from the monotonic
// clock, so setting the wall clock does not disturb intervals measured with it.
const int ending_signals[5] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGPIPE};

bool write_all(int fd, const void* bytes, std::size_t count) {
    const char* at = static_cast<const char*>(bytes);
    while (count > 0) {
        ssize_t n = ::write(fd, at, count);
        if (n > 0) {
            at += n;
            count -= static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // The result of poll is ignored: after at most 100 ms the write is tried again, and
            // its outcome decides whether to go on.
            pollfd out = {fd, POLLOUT, 0};
            ::poll(&out, 1, 100);
        } else {
            return false;
        }
    }
    return true;
}

long long monotonic_ms() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

}  // namespace posix_io
