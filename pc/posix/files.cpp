// The file streams of the virtual PC on real files: reads of regular files only, and writes that
// replace a file as a whole through a temporary file beside it, so a failure never loses the old,
// with the old file's mode, owner and group; where a replacement would lose something (the
// directory refuses a temporary file, other hard links, an owner that cannot be given), a rewrite
// in place that puts the old content back on failure.
#include "pc/files.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "pc/posix/own_temporaries.h"
#include "pc/posix/posix_io.h"

namespace {

constexpr int read_slots = 4;
constexpr int write_slots = 4;
constexpr int first_write_handle = read_slots;
constexpr int max_link_hops = 40;

int read_fds[read_slots] = {-1, -1, -1, -1};
bool read_failed[read_slots] = {};

struct write_stream {
    bool in_use = false;
    bool failed = false;
    int error = 0;          // errno of the first failure, handed back by the commit
    bool in_place = false;  // the target is rewritten at commit (no temporary file serves)
    bool unnamed = false;   // the temporary file has no name until commit gives it one
    // Nothing was there to lose and the content is made again if it is lost: the commit does not
    // wait for the disk.
    bool expendable = false;
    // A file made again whenever it is missing, held until commit makes it in one piece.
    bool first_file = false;
    int fd = -1;
    int lock = -1;       // holds the temporary file's lock until its rename is over
    mode_t mode = 0;     // the permission bits the new file gets, the old file's where there is one
    std::string target;  // the file that gets replaced (symlinks already followed)
    std::string temp;    // the temporary file's name, once it has one
    std::vector<unsigned char> held;  // in-place content, written only at commit
};

write_stream writers[write_slots];

// The clean-up after a failure makes calls of its own: the caller still learns the first cause.
class keep_errno {
  public:
    keep_errno() : saved_(errno) {}
    ~keep_errno() { errno = saved_; }

  private:
    int saved_;
};

// A name that is there but no regular file: a directory says so, anything else is refused as
// an invalid argument to a file stream.
int not_regular_error(mode_t mode) { return S_ISDIR(mode) ? EISDIR : EINVAL; }

int open_retrying(const char* path, int flags) {
    int fd;
    do {
        fd = ::open(path, flags);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool close_checked(int fd) {
    // After an interrupted close the descriptor is gone on Linux: retrying could close another.
    return ::close(fd) == 0 || errno == EINTR;
}

std::string directory_of(const std::string& path) {
    std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string base_of(const std::string& path) {
    std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Follows symlinks by hand so that a link whose target is missing still names where the new file
// goes. False for a link loop or a path that cannot be examined.
bool resolve_target(const char* name, std::string* target) {
    std::string path = name;
    for (int hop = 0; hop <= max_link_hops; ++hop) {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0) {
            if (errno != ENOENT) return false;
            *target = path;
            return true;
        }
        if (!S_ISLNK(st.st_mode)) {
            *target = path;
            return true;
        }
        char link[4096];
        ssize_t n = ::readlink(path.c_str(), link, sizeof link - 1);
        if (n < 0) return false;
        link[n] = 0;
        if (link[0] == '/' || path.find('/') == std::string::npos) {
            path = link;
        } else {
            path = directory_of(path) + "/" + link;
        }
    }
    errno = ELOOP;
    return false;
}

mode_t creation_mode() {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

void sync_directory(const std::string& dir) {
    int fd = open_retrying(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

write_stream* writer(int handle) {
    int index = handle - first_write_handle;
    if (index < 0 || index >= write_slots || !writers[index].in_use) return nullptr;
    return &writers[index];
}

// The signals that end the program are held back while a write stream is open, so that a kill
// in the middle of a save cannot leave a temporary file behind or the target half replaced: the
// signal takes effect once the stream is committed or abandoned.
int open_writers = 0;
sigset_t mask_before_writing;

void hold_ending_signals() {
    if (open_writers++ > 0) return;
    sigset_t ending;
    sigemptyset(&ending);
    for (int sig : posix_io::ending_signals) sigaddset(&ending, sig);
    sigprocmask(SIG_BLOCK, &ending, &mask_before_writing);
}

void release_ending_signals() {
    if (open_writers == 0 || --open_writers > 0) return;
    sigprocmask(SIG_SETMASK, &mask_before_writing, nullptr);
}

void release(write_stream* w) {
    w->in_use = false;
    w->failed = false;
    w->error = 0;
    w->in_place = false;
    w->unnamed = false;
    w->expendable = false;
    w->first_file = false;
    w->fd = -1;
    w->lock = -1;
    w->mode = 0;
    w->target.clear();
    w->temp.clear();
    w->held.clear();
    w->held.shrink_to_fit();
    release_ending_signals();
}

// ---- the rewrite in place ----------------------------------------------------------------------
// The one case where the old file's own bytes are written over, since no temporary file may be
// made beside it. The risk is kept to what cannot be helped: the new content is whole in memory
// and the old content read back before the first byte is written; a content already on disk is
// not written at all; room for any growth is asked for while the old file is still whole; the
// new bytes go over the old ones in one write from the start, and the file is cut to the new
// length only after that; a failed write, cut or sync puts the old bytes and length back. What
// remains is a kill that cannot be held (or a power cut) in the middle of that write and cut.

// The old content is held in memory so that it can be put back: a larger file is not rewritten.
constexpr off_t largest_in_place_file = 1 << 20;

bool truncate_to(int fd, std::size_t length) {
    while (::ftruncate(fd, static_cast<off_t>(length)) != 0) {
        if (errno != EINTR) return false;
    }
    return true;
}

// The whole file from its start; false when it cannot be read whole.
bool read_whole(int fd, std::vector<unsigned char>* bytes) {
    struct stat st;
    if (::fstat(fd, &st) != 0 || st.st_size > largest_in_place_file) return false;
    bytes->resize(static_cast<std::size_t>(st.st_size));
    if (::lseek(fd, 0, SEEK_SET) != 0) return false;
    std::size_t done = 0;
    while (done < bytes->size()) {
        ssize_t n = ::read(fd, bytes->data() + done, bytes->size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Blocks for the bytes past the old end, taken before any old byte is overwritten, so that a full
// disk is found while the old file is whole. A file system that cannot reserve them leaves it to
// the write to find out (and the old bytes are then put back).
bool reserve_growth(int fd, std::size_t old_length, std::size_t new_length) {
    if (new_length <= old_length) return true;
    int result;
    do {
        result = ::fallocate(fd, FALLOC_FL_KEEP_SIZE, static_cast<off_t>(old_length),
                             static_cast<off_t>(new_length - old_length));
    } while (result != 0 && errno == EINTR);
    return result == 0 || errno == EOPNOTSUPP || errno == ENOSYS;
}

// A write by any but the superuser clears the file's set-id bits: they are set again before the
// sync (begin_write made sure that this program may).
bool keep_mode(int fd, mode_t mode) {
    struct stat now;
    if (::fstat(fd, &now) != 0) return false;
    return (now.st_mode & 07777) == mode || ::fchmod(fd, mode) == 0;
}

bool write_over(int fd, const std::vector<unsigned char>& bytes, mode_t mode) {
    return ::lseek(fd, 0, SEEK_SET) == 0 && posix_io::write_all(fd, bytes.data(), bytes.size()) &&
           truncate_to(fd, bytes.size()) && keep_mode(fd, mode) && ::fsync(fd) == 0;
}

// Another program may be writing the same file in place at this moment: one at a time, and a
// lock held by something else for long is a failure rather than a hang.
bool lock_for_rewrite(int fd) {
    for (int attempt = 0; attempt < 200; ++attempt) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
        if (errno != EWOULDBLOCK && errno != EINTR) return errno == ENOLCK;
        const struct timespec pause = {0, 10 * 1000 * 1000};
        ::nanosleep(&pause, nullptr);
    }
    return false;
}

// Whether the target's name still leads to the open file: another program's replacement may have
// put a new file under it meanwhile, and a rewrite of the old one would not be what the name holds.
bool still_named(const write_stream* w) {
    struct stat open_file, named;
    return ::fstat(w->fd, &open_file) == 0 && ::stat(w->target.c_str(), &named) == 0 &&
           open_file.st_dev == named.st_dev && open_file.st_ino == named.st_ino;
}

bool commit_in_place(write_stream* w) {
    std::vector<unsigned char> old;
    bool ok = !w->failed && lock_for_rewrite(w->fd) && still_named(w) && read_whole(w->fd, &old);
    if (!w->failed && !ok && errno == 0) errno = EFBIG;  // too large to be held for putting back
    if (ok && old != w->held) {
        ok = reserve_growth(w->fd, old.size(), w->held.size());
        // Once the write has begun, any failure leaves a mixture unless the old bytes go back.
        if (ok && !write_over(w->fd, w->held, w->mode)) {
            keep_errno cause;
            write_over(w->fd, old, w->mode);
            ok = false;
        }
        if (ok) ok = still_named(w);
    }
    if (!close_checked(w->fd)) ok = false;
    return ok;
}

// ---- the replacement through a temporary file -----------------------------------------------
// The temporary file is made without a name where the system allows (O_TMPFILE): a kill that
// cannot be held while it is written and synced takes it away with the process. It is named only
// once complete, with a name of this program's own, and at once renamed over the target; a kill
// in that short gap leaves one finished file under that name. Where unnamed files cannot be made,
// a named one serves from the start, and a kill may leave it. Each is locked by its program until
// its rename is over, so that the next save of the target removes only those that no running
// program holds: the leftovers of kills, never the file of another program saving the same target.

// -1 with errno EOPNOTSUPP where an unnamed file could not be given a name (no /proc).
// mode: the permission bits asked of the kernel, which takes the umask off them.
int open_unnamed_unchecked(const std::string& directory, mode_t mode) {
    int fd;
    do {
        fd = ::open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

int open_unnamed(const std::string& directory, mode_t mode) {
    if (::access("/proc/self/fd", X_OK) != 0) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return open_unnamed_unchecked(directory, mode);
}

// The file system or the kernel cannot make unnamed files.
bool unnamed_unsupported(int error) {
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL || error == ENOENT;
}

// A remover of leftovers may take a name in the moment between its making and its lock: then the
// name no longer leads to this file, and another one is made.
int open_named(const std::string& target, std::string* name, int* lock) {
    const std::string pattern =
        own_temporaries::name_pattern(directory_of(target), base_of(target));
    for (int attempt = 0; attempt < 10; ++attempt) {
        std::vector<char> path;
        int fd;
        do {
            // A failed attempt may have filled in the template: each one starts from the pattern.
            path.assign(pattern.begin(), pattern.end());
            path.push_back(0);
            fd = ::mkostemp(path.data(), O_CLOEXEC);
        } while (fd < 0 && errno == EINTR);
        if (fd < 0) return -1;
        *lock = own_temporaries::hold_lock(fd);
        struct stat made, named;
        if (*lock >= 0 && ::fstat(fd, &made) == 0 && ::lstat(path.data(), &named) == 0 &&
            made.st_dev == named.st_dev && made.st_ino == named.st_ino) {
            *name = path.data();
            return fd;
        }
        if (*lock >= 0) {
            ::unlink(path.data());  // still this file's name while the lock is held
            ::close(*lock);
        }
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

// Gives the unnamed file fd the name path. Linux lets the program that made the file do that
// directly since 6.10; before, only a program that may search any directory could, and every
// other one goes through /proc.
bool link_unnamed(int fd, const char* path) {
    if (::linkat(fd, "", AT_FDCWD, path, AT_EMPTY_PATH) == 0) return true;
    if (errno != ENOENT && errno != EPERM) return false;
    const std::string proc = "/proc/self/fd/" + std::to_string(fd);
    return ::linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, path, AT_SYMLINK_FOLLOW) == 0;
}

// A name of this program's own for the finished unnamed file.
bool give_name(int fd, const std::string& target, std::string* name) {
    for (int attempt = 0; attempt < 10; ++attempt) {
        *name = own_temporaries::fresh_name(directory_of(target), base_of(target), ".new");
        if (link_unnamed(fd, name->c_str())) return true;
        if (errno != EEXIST) return false;
    }
    return false;
}

bool commit_replacing(write_stream* w) {
    // The mode only now: a write by a process that may not keep set-user-ID and set-group-ID bits
    // (any but the superuser) clears them.
    bool ok = !w->failed && ::fchmod(w->fd, w->mode) == 0;
    if (ok && !w->expendable) ok = ::fsync(w->fd) == 0;
    bool named = !w->unnamed;
    if (ok && !named) ok = named = give_name(w->fd, w->target, &w->temp);
    if (!close_checked(w->fd)) ok = false;
    // A success means that the target held this file at the moment of the rename; a program
    // renaming its own later replaces it, whole, as this one replaced the file before.
    if (ok && ::rename(w->temp.c_str(), w->target.c_str()) != 0) ok = false;
    keep_errno cause;
    if (!ok && named) ::unlink(w->temp.c_str());
    if (w->lock >= 0) ::close(w->lock);
    if (ok && !w->expendable) sync_directory(directory_of(w->target));
    return ok;
}

}  // namespace

int pc_open_read(const char* name) {
    if (name == nullptr) return pc_file_failed;
    // Non-blocking, so that a FIFO or a device of that name cannot hang the open.
    int fd = open_retrying(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? pc_file_missing : pc_file_failed;
    struct stat st;
    int slot = -1;
    for (int i = 0; i < read_slots && slot < 0; ++i) {
        if (read_fds[i] < 0) slot = i;
    }
    bool examined = ::fstat(fd, &st) == 0;
    if (!examined || !S_ISREG(st.st_mode) || slot < 0) {
        int cause = !examined              ? errno
                    : !S_ISREG(st.st_mode) ? not_regular_error(st.st_mode)
                                           : EMFILE;
        ::close(fd);
        errno = cause;
        return pc_file_failed;
    }
    int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    read_fds[slot] = fd;
    read_failed[slot] = false;
    return slot;
}

std::size_t pc_read(int handle, void* buffer, std::size_t count) {
    if (handle < 0 || handle >= read_slots || read_fds[handle] < 0 || buffer == nullptr) return 0;
    unsigned char* bytes = static_cast<unsigned char*>(buffer);
    std::size_t total = 0;
    while (total < count) {
        ssize_t n = ::read(read_fds[handle], bytes + total, count - total);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) read_failed[handle] = true;
        if (n <= 0) break;
        total += static_cast<std::size_t>(n);
    }
    return total;
}

bool pc_read_failed(int handle) {
    return handle >= 0 && handle < read_slots && read_fds[handle] >= 0 && read_failed[handle];
}

void pc_seek(int handle, long offset) {
    if (handle < 0 || handle >= read_slots || read_fds[handle] < 0 || offset < 0) return;
    ::lseek(read_fds[handle], static_cast<off_t>(offset), SEEK_SET);
}

void pc_close(int handle) {
    if (handle < 0 || handle >= read_slots || read_fds[handle] < 0) return;
    ::close(read_fds[handle]);
    read_fds[handle] = -1;
}

namespace {

// The target itself, opened for the rewrite in place at commit (read first, so that a failed
// rewrite can put the old content back).
int open_for_rewrite(const std::string& target) {
    int fd = open_retrying(target.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat now;
    bool examined = ::fstat(fd, &now) == 0;
    if (!examined || !S_ISREG(now.st_mode)) {
        int cause = examined ? not_regular_error(now.st_mode) : errno;
        ::close(fd);
        errno = cause;
        return -1;
    }
    int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

// Whether this program may give the file its own mode again (chmod's rule).
bool may_set_mode(const struct stat& file) {
    uid_t user = ::geteuid();
    if (user == 0) return true;
    if (file.st_uid != user) return false;
    if ((file.st_mode & S_ISGID) == 0 || file.st_gid == ::getegid()) return true;
    gid_t groups[256];
    int count = ::getgroups(256, groups);
    for (int i = 0; i < count; ++i) {
        if (groups[i] == file.st_gid) return true;
    }
    return false;
}

enum class kept { all, not_all, failed };

// Whether the new file, made by this program, can be given what the old one has: its owner and
// group (only the superuser may give a file away) and its permission bits (the set-group-ID bit
// only for a group of this program's). Set on it here; the mode once more at commit.
kept give_what_the_old_file_has(int fd, const struct stat& old) {
    // Ownership first, since a change of owner clears the set-id bits the mode then restores. A
    // refusal shows in the owner found afterwards.
    int ignored = ::fchown(fd, old.st_uid, old.st_gid);
    (void)ignored;
    struct stat made;
    if (::fchmod(fd, old.st_mode & 07777) != 0 || ::fstat(fd, &made) != 0) return kept::failed;
    return made.st_uid == old.st_uid && made.st_gid == old.st_gid &&
                   (made.st_mode & 07777) == (old.st_mode & 07777)
               ? kept::all
               : kept::not_all;
}

// What begin_write found where the new content goes.
struct target_found {
    std::string path;  // symlinks followed
    bool exists = false;
    struct stat old;  // when it exists
};

// The target, refused unless it is missing or a regular file that this program may write.
bool examine_target(const char* name, target_found* found) {
    if (name == nullptr || name[0] == 0) {
        errno = ENOENT;
        return false;
    }
    if (!resolve_target(name, &found->path)) return false;
    found->exists = ::stat(found->path.c_str(), &found->old) == 0;
    if (!found->exists && errno != ENOENT) return false;
    if (found->exists && !S_ISREG(found->old.st_mode)) {
        errno = not_regular_error(found->old.st_mode);
        return false;
    }
    // A file its owner made read-only is not replaced behind its back, as "wb" would not open it.
    return !found->exists || ::faccessat(AT_FDCWD, found->path.c_str(), W_OK, AT_EACCESS) == 0;
}

enum class opened { temporary, needs_in_place, failed };

// A temporary file beside the target, unnamed where the system allows, given what the old file
// has. Where that would lose something (the directory refuses new files, or the owner, group or a
// set-id bit cannot be given) the old file is to be written over in place instead; any other
// refusal (a full disk, an I/O error) says that a rewrite would be at risk as well, and fails
// with nothing touched.
opened open_temporary(const target_found& found, write_stream* w) {
    own_temporaries::remove_abandoned(directory_of(found.path), base_of(found.path));
    int fd = open_unnamed(directory_of(found.path), 0600);
    w->unnamed = fd >= 0;
    if (fd >= 0) {
        w->lock = own_temporaries::hold_lock(fd);
    } else if (unnamed_unsupported(errno)) {
        fd = open_named(found.path, &w->temp, &w->lock);
    }
    if (fd < 0) {
        // A directory that may not be written: a file in it that exists and may be read and
        // written is rewritten in place.
        return found.exists && (errno == EACCES || errno == EPERM) ? opened::needs_in_place
                                                                   : opened::failed;
    }
    if (w->lock < 0) {
        keep_errno cause;
        ::close(fd);
        return opened::failed;
    }
    w->mode = found.exists ? found.old.st_mode & 07777 : creation_mode();
    kept given = found.exists                 ? give_what_the_old_file_has(fd, found.old)
                 : ::fchmod(fd, w->mode) == 0 ? kept::all
                                              : kept::failed;
    if (given == kept::all) {
        w->fd = fd;
        return opened::temporary;
    }
    keep_errno cause;
    ::close(fd);
    if (!w->unnamed) ::unlink(w->temp.c_str());
    ::close(w->lock);
    w->temp.clear();
    w->unnamed = false;
    w->lock = -1;
    return given == kept::failed ? opened::failed : opened::needs_in_place;
}

// The old file itself, to be written over at commit.
bool open_in_place(const target_found& found, write_stream* w) {
    // The set-id bits that the write will clear must be set again, which only the owner may
    // (the set-group-ID bit only for a group of the owner's), or the superuser.
    const struct stat& old = found.old;
    if ((old.st_mode & (S_ISUID | S_ISGID)) != 0 && !may_set_mode(old)) return false;
    w->fd = open_for_rewrite(found.path);
    if (w->fd < 0) return false;
    w->in_place = true;
    w->mode = old.st_mode & 07777;
    return true;
}

// Chooses how the new content is written: through a temporary file that replaces the target at
// commit, or, where a replacement would lose something, over the old file in place. A file with
// other links is written in place, as a replacement would cut them off and leave them with the
// old content.
bool open_stream(const char* name, bool expendable, write_stream* w) {
    target_found found;
    if (!examine_target(name, &found)) return false;
    *w = write_stream();  // nothing left from an attempt that failed
    bool in_place = found.exists && found.old.st_nlink > 1;
    if (!in_place) {
        opened how = open_temporary(found, w);
        if (how == opened::failed) return false;
        in_place = how == opened::needs_in_place;
    }
    if (in_place && !open_in_place(found, w)) return false;
    w->in_use = true;
    // Only while nothing is there to lose.
    w->expendable = expendable && !found.exists;
    w->target = found.path;
    return true;
}

int begin_write(const char* name, bool expendable) {
    int slot = -1;
    for (int i = 0; i < write_slots && slot < 0; ++i) {
        if (!writers[i].in_use) slot = i;
    }
    if (slot < 0) {
        errno = EMFILE;
        return pc_file_failed;
    }
    write_stream& w = writers[slot];
    if (expendable && name != nullptr && name[0] != 0) {
        // Made at commit, where the name is found free.
        w = write_stream();
        w.in_use = true;
        w.first_file = true;
        w.target = name;
        return first_write_handle + slot;
    }
    return open_stream(name, expendable, &w) ? first_write_handle + slot : pc_file_failed;
}

int begin_write_holding_signals(const char* name, bool expendable) {
    hold_ending_signals();
    int handle = begin_write(name, expendable);
    if (handle < 0) release_ending_signals();
    return handle;
}

// New content for the stream: held where its commit writes it whole, written at once otherwise. A
// failure sticks.
void put(write_stream* w, const unsigned char* data, std::size_t count) {
    if (w->in_place || w->first_file) {
        w->held.insert(w->held.end(), data, data + count);
    } else if (!posix_io::write_all(w->fd, data, count)) {
        w->failed = true;
        w->error = errno;
    }
}

// ---- the first file ---------------------------------------------------------------------------
// A file that the program makes again whenever it finds it missing, while none of that name is
// there: made unnamed, in one write, and linked under its name at once. A kill at any moment leaves
// no file or the whole one, and a crash of the system before the disk has it no file or a short
// one. Without a name in between there is nothing for a lock to guard and no leftover to sweep;
// the kernel gives it the mode any new file gets.

enum class first_made { made, failed, not_here };

// Where the file cannot be named (no /proc on a kernel before 6.10: ENOENT) the content is held,
// and the other way serves, so /proc is not looked for first.
first_made make_first_file(write_stream* w) {
    int fd = open_unnamed_unchecked(directory_of(w->target), 0666);
    if (fd < 0) return unnamed_unsupported(errno) ? first_made::not_here : first_made::failed;
    bool ok = posix_io::write_all(fd, w->held.data(), w->held.size());
    bool elsewhere = false;
    if (ok) {
        ok = link_unnamed(fd, w->target.c_str());
        elsewhere = !ok && (errno == EEXIST || errno == ENOENT);
    }
    keep_errno cause;
    if (!close_checked(fd)) ok = false;
    return ok ? first_made::made : elsewhere ? first_made::not_here : first_made::failed;
}

// The name taken meanwhile (by a file, a link, a directory) or no unnamed files here: the way of
// every other write, which finds out what is there now.
bool commit_first_file(write_stream* w) {
    if (w->failed) return false;
    first_made made = make_first_file(w);
    if (made != first_made::not_here) return made == first_made::made;
    write_stream full;
    if (!open_stream(w->target.c_str(), true, &full)) return false;
    put(&full, w->held.data(), w->held.size());
    return full.in_place ? commit_in_place(&full) : commit_replacing(&full);
}

}  // namespace

int pc_begin_write(const char* name) { return begin_write_holding_signals(name, false); }

int pc_begin_write_expendable(const char* name) { return begin_write_holding_signals(name, true); }

bool pc_write(int handle, const void* bytes, std::size_t count) {
    write_stream* w = writer(handle);
    if (w == nullptr) return false;
    if (w->failed) return false;
    if (count == 0) return true;
    if (bytes == nullptr) {
        w->failed = true;
        w->error = EFAULT;
        return false;
    }
    put(w, static_cast<const unsigned char*>(bytes), count);
    return !w->failed;
}

bool pc_commit(int handle) {
    write_stream* w = writer(handle);
    if (w == nullptr) return false;
    errno = 0;
    bool ok = w->first_file ? commit_first_file(w)
              : w->in_place ? commit_in_place(w)
                            : commit_replacing(w);
    int cause = w->failed ? w->error : errno;
    release(w);
    if (!ok) errno = cause != 0 ? cause : EIO;
    return ok;
}

void pc_abandon(int handle) {
    write_stream* w = writer(handle);
    if (w == nullptr) return;
    keep_errno cause;
    if (w->fd >= 0) ::close(w->fd);  // none yet for a first file
    if (!w->in_place && !w->temp.empty()) ::unlink(w->temp.c_str());
    if (w->lock >= 0) ::close(w->lock);
    release(w);
}
