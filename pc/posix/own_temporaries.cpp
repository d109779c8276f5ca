// Temporary files that belong to one program: unique names, and locks (flock) that tell a
// program still at work from one that is gone, since the kernel drops a lock with its process.
#include "pc/posix/own_temporaries.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include "pc/temporary_names.h"

namespace own_temporaries {

namespace {

// The random part. Where the kernel gives no random bytes, the clock and a count still make the
// names of one process differ, and the process id those of two processes.
std::string random_part() {
    unsigned char bytes[temporary_names::random_length];
    if (::getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
        static unsigned count = 0;
        struct timespec now;
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        unsigned long mix = static_cast<unsigned long>(now.tv_nsec) * 2654435761u + ++count;
        for (unsigned char& b : bytes) {
            b = static_cast<unsigned char>(mix);
            mix = mix * 6364136223846793005u + 1442695040888963407u;
        }
    }
    return temporary_names::random_letters(bytes);
}

unsigned long process_id() { return static_cast<unsigned long>(::getpid()); }

}  // namespace

std::string name_pattern(const std::string& directory, const std::string& base) {
    return directory + "/" + temporary_names::name_of(base, process_id(), "XXXXXX", "");
}

std::string fresh_name(const std::string& directory, const std::string& base, const char* suffix) {
    return directory + "/" + temporary_names::name_of(base, process_id(), random_part(), suffix);
}

bool is_temporary_of(const std::string& name, const std::string& base) {
    return temporary_names::is_temporary_of(name, base);
}

int hold_lock(int fd) {
    // A duplicate shares the open file, and with it the lock, which lasts until both are closed.
    int holder = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (holder < 0) return -1;
    int result;
    do {
        result = ::flock(holder, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        ::close(holder);
        return -1;
    }
    return holder;
}

void remove_abandoned(const std::string& directory, const std::string& base) {
    DIR* dir = ::opendir(directory.c_str());
    if (dir == nullptr) return;
    while (struct dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (!is_temporary_of(name, base)) continue;
        const std::string path = directory + "/" + name;
        int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        // Its lock had, the file's program is gone or its rename is over; the name is removed
        // only while it still names that file (another remover may have been first).
        struct stat held, named;
        if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(path.c_str(), &named) == 0 &&
            named.st_dev == held.st_dev && named.st_ino == held.st_ino) {
            ::unlink(path.c_str());
        }
        ::close(fd);
    }
    ::closedir(dir);
}

}  // namespace own_temporaries
