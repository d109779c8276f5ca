/* A fault-injection shim, loaded with LD_PRELOAD: it passes the file system calls of a program
 * through to the C library, counts those on files under one directory, and makes a chosen one fail.
 *
 * Driven by the environment for a whole run:
 *   FAULT_DIR=/abs/dir     only calls on paths under this directory (and on descriptors opened
 *                          there) are counted; unset, the shim changes nothing
 *   FAULT_CALL=write       the kind of call to fail: open, mkstemp, tmpfile (an open of an
 *                          unnamed file, O_TMPFILE), write, fsync, close, rename (also link),
 *                          unlink, fchmod, fchown, ftruncate, fallocate, lseek, read; several
 *                          kinds separated by commas each get the same rule
 *   FAULT_NTH=3            the n-th call of that kind fails (1 = the first; 0 = every one)
 *   FAULT_ERRNO=ENOSPC     the error it fails with (a name or a number; SHORT makes a write
 *                          write half of its bytes and succeed); EIO when unset
 *   FAULT_DELAY_MS=300     instead of failing, the chosen call waits this long and then goes
 *                          through: a slow disk
 *   FAULT_LOG=/abs/file    one line per counted call is appended here
 * or from inside the program through the fault_shim_* functions below, which a test program
 * declares weak and finds when the shim is loaded. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <time.h>
#include <unistd.h>

#define SHIM_EXPORT __attribute__((visibility("default")))

enum { max_rules = 4, max_records = 4096, max_fds = 1024, path_room = 512 };

struct rule {
    char kind[16];
    int nth; /* 0: every call */
    int err; /* 0: a short write */
    int seen;
    int fired;
};

struct record {
    char kind[16];
    char path[path_room];
    int is_dir;
    int writing; /* a descriptor open for writing */
    int failed;
};

static char root[path_room]; /* empty: inert */
static size_t root_length;
static struct rule rules[max_rules];
static int rule_count;
static struct record records[max_records];
static int record_count;
static int fired;
static int log_fd = -1;
static int delay_ms; /* 0: the chosen calls fail; else they are only held back this long */

/* Descriptors opened under the root: their path, and whether it is a directory. */
static char fd_paths[max_fds][path_room];
static unsigned char fd_tracked[max_fds];
static unsigned char fd_is_dir[max_fds];
static unsigned char fd_writing[max_fds];

/* The C library's own function of that name, looked up once. */
#define REAL(name)                        \
    static __typeof__(name)* real_##name; \
    if (!real_##name) real_##name = (__typeof__(name)*)dlsym(RTLD_NEXT, #name)

static int parse_errno(const char* text) {
    static const struct {
        const char* name;
        int value;
    } names[] = {{"SHORT", 0},       {"EIO", EIO},       {"ENOSPC", ENOSPC},
                 {"EDQUOT", EDQUOT}, {"EACCES", EACCES}, {"EPERM", EPERM},
                 {"EROFS", EROFS},   {"EINTR", EINTR},   {"EMFILE", EMFILE},
                 {"ENFILE", ENFILE}, {"EFBIG", EFBIG},   {"ENOENT", ENOENT},
                 {"EEXIST", EEXIST}, {"EBADF", EBADF},   {"EXDEV", EXDEV},
                 {"EAGAIN", EAGAIN}, {"EISDIR", EISDIR}, {"ENOTDIR", ENOTDIR},
                 {"ELOOP", ELOOP},   {"EBUSY", EBUSY},   {"EOPNOTSUPP", EOPNOTSUPP}};
    if (text == NULL || text[0] == 0) return EIO;
    for (size_t i = 0; i < sizeof names / sizeof names[0]; ++i) {
        if (strcmp(text, names[i].name) == 0) return names[i].value;
    }
    return text[0] >= '1' && text[0] <= '9' ? atoi(text) : EIO;
}

static void clear_state(void) {
    rule_count = 0;
    record_count = 0;
    fired = 0;
    memset(fd_tracked, 0, sizeof fd_tracked);
}

static void set_root(const char* dir) {
    root[0] = 0;
    root_length = 0;
    if (dir == NULL || dir[0] != '/') return;
    size_t n = strlen(dir);
    while (n > 1 && dir[n - 1] == '/') --n;
    if (n >= sizeof root) return;
    memcpy(root, dir, n);
    root[n] = 0;
    root_length = n;
}

static int add_rule(const char* kind, int nth, int err) {
    if (kind == NULL || rule_count >= max_rules || strlen(kind) >= sizeof rules[0].kind) return -1;
    struct rule* r = &rules[rule_count++];
    strcpy(r->kind, kind);
    r->nth = nth < 0 ? 0 : nth;
    r->err = err;
    r->seen = 0;
    r->fired = 0;
    return rule_count - 1;
}

__attribute__((constructor)) static void shim_start(void) {
    clear_state();
    set_root(getenv("FAULT_DIR"));
    const char* call = getenv("FAULT_CALL");
    const char* nth = getenv("FAULT_NTH");
    int err = parse_errno(getenv("FAULT_ERRNO"));
    while (call != NULL && call[0] != 0) {
        const char* comma = strchr(call, ',');
        size_t length = comma ? (size_t)(comma - call) : strlen(call);
        char kind[sizeof rules[0].kind];
        if (length < sizeof kind) {
            memcpy(kind, call, length);
            kind[length] = 0;
            add_rule(kind, nth ? atoi(nth) : 1, err);
        }
        call = comma ? comma + 1 : NULL;
    }
    const char* delay = getenv("FAULT_DELAY_MS");
    delay_ms = delay ? atoi(delay) : 0;
    const char* log = getenv("FAULT_LOG");
    if (log != NULL && log[0] == '/') {
        REAL(open);
        log_fd = real_open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    }
}

/* The absolute form of a path as the kernel would resolve it against dirfd (symlinks not
 * followed: the name is what counts). False when it cannot be made. */
static int absolute_path(int dirfd, const char* path, char* out, size_t room) {
    if (path == NULL) return 0;
    char base[path_room];
    if (path[0] == '/') {
        base[0] = 0;
    } else if (dirfd == AT_FDCWD) {
        if (getcwd(base, sizeof base) == NULL) return 0;
    } else if (dirfd >= 0 && dirfd < max_fds && fd_tracked[dirfd]) {
        snprintf(base, sizeof base, "%s", fd_paths[dirfd]);
    } else {
        char link[64];
        snprintf(link, sizeof link, "/proc/self/fd/%d", dirfd);
        ssize_t n = readlink(link, base, sizeof base - 1);
        if (n < 0) return 0;
        base[n] = 0;
    }
    int n =
        path[0] == '/' ? snprintf(out, room, "%s", path) : snprintf(out, room, "%s/%s", base, path);
    return n > 0 && (size_t)n < room;
}

static int under_root(const char* path) {
    if (root_length == 0) return 0;
    return strncmp(path, root, root_length) == 0 &&
           (path[root_length] == 0 || path[root_length] == '/');
}

static int fd_counted(int fd) {
    return root_length != 0 && fd >= 0 && fd < max_fds && fd_tracked[fd];
}

static void track(int fd, const char* path, int writing) {
    if (fd < 0 || fd >= max_fds) return;
    struct stat st;
    fd_tracked[fd] = 1;
    fd_writing[fd] = (unsigned char)writing;
    snprintf(fd_paths[fd], sizeof fd_paths[fd], "%s", path);
    fd_is_dir[fd] = fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
}

/* Counts one call; the rule that makes it fail, or NULL. */
static struct rule* count_call(const char* kind, const char* path, int is_dir, int writing) {
    struct rule* failing = NULL;
    for (int i = 0; i < rule_count; ++i) {
        if (strcmp(rules[i].kind, kind) != 0) continue;
        ++rules[i].seen;
        if (failing == NULL && (rules[i].nth == 0 || rules[i].seen == rules[i].nth)) {
            failing = &rules[i];
        }
    }
    if (failing) {
        ++failing->fired;
        ++fired;
    }
    if (failing && delay_ms > 0) {
        int saved = errno;
        struct timespec left = {delay_ms / 1000, (long)(delay_ms % 1000) * 1000000L};
        while (nanosleep(&left, &left) != 0 && errno == EINTR) {
        }
        errno = saved;
        failing = NULL;
    }
    if (record_count < max_records) {
        struct record* r = &records[record_count++];
        snprintf(r->kind, sizeof r->kind, "%s", kind);
        snprintf(r->path, sizeof r->path, "%s", path);
        r->is_dir = is_dir;
        r->writing = writing;
        r->failed = failing != NULL;
    }
    if (log_fd >= 0) {
        char line[path_room + 64];
        int n = snprintf(line, sizeof line, "%s %s%s%s\n", kind, path, is_dir ? " dir" : "",
                         failing ? " FAILED" : "");
        REAL(write);
        if (n > 0) real_write(log_fd, line, (size_t)n < sizeof line ? (size_t)n : sizeof line);
    }
    return failing;
}

static struct rule* count_path(const char* kind, int dirfd, const char* path) {
    char full[path_room];
    if (root_length == 0 || !absolute_path(dirfd, path, full, sizeof full) || !under_root(full)) {
        return NULL;
    }
    struct stat st;
    int is_dir = stat(full, &st) == 0 && S_ISDIR(st.st_mode);
    return count_call(kind, full, is_dir, 0);
}

static struct rule* count_fd(const char* kind, int fd) {
    if (!fd_counted(fd)) return NULL;
    return count_call(kind, fd_paths[fd], fd_is_dir[fd], fd_writing[fd]);
}

static int fail_with(const struct rule* r) {
    errno = r->err ? r->err : EIO;
    return -1;
}

/* ---- opens ---------------------------------------------------------------------------------- */

static int needs_mode(int flags) { return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE; }

/* The optional mode argument of the open calls, present only when the flags create a file. A
 * macro, since only the variadic function itself can reach its arguments. */
#define TAKE_MODE(mode, flags)           \
    do {                                 \
        if (needs_mode(flags)) {         \
            va_list ap;                  \
            va_start(ap, flags);         \
            (mode) = va_arg(ap, mode_t); \
            va_end(ap);                  \
        }                                \
    } while (0)

static int open_counted(int dirfd, const char* path, int flags, mode_t mode) {
    REAL(openat);
    char full[path_room];
    int counted =
        root_length != 0 && absolute_path(dirfd, path, full, sizeof full) && under_root(full);
    if (counted) {
        struct stat st;
        int is_dir = stat(full, &st) == 0 && S_ISDIR(st.st_mode);
        const char* kind = (flags & O_TMPFILE) == O_TMPFILE ? "tmpfile" : "open";
        struct rule* r = count_call(kind, full, is_dir, (flags & O_ACCMODE) != O_RDONLY);
        if (r) return fail_with(r);
    }
    int fd = real_openat(dirfd, path, flags, mode);
    if (fd >= 0 && fd < max_fds) fd_tracked[fd] = 0;
    if (counted && fd >= 0) track(fd, full, (flags & O_ACCMODE) != O_RDONLY);
    return fd;
}

SHIM_EXPORT int open(const char* path, int flags, ...) {
    mode_t mode = 0;
    TAKE_MODE(mode, flags);
    return open_counted(AT_FDCWD, path, flags, mode);
}

SHIM_EXPORT int open64(const char* path, int flags, ...) {
    mode_t mode = 0;
    TAKE_MODE(mode, flags);
    return open_counted(AT_FDCWD, path, flags, mode);
}

SHIM_EXPORT int openat(int dirfd, const char* path, int flags, ...) {
    mode_t mode = 0;
    TAKE_MODE(mode, flags);
    return open_counted(dirfd, path, flags, mode);
}

SHIM_EXPORT int openat64(int dirfd, const char* path, int flags, ...) {
    mode_t mode = 0;
    TAKE_MODE(mode, flags);
    return open_counted(dirfd, path, flags, mode);
}

SHIM_EXPORT int __open_2(const char* path, int flags) {
    return open_counted(AT_FDCWD, path, flags, 0);
}
SHIM_EXPORT int __open64_2(const char* path, int flags) {
    return open_counted(AT_FDCWD, path, flags, 0);
}

SHIM_EXPORT int creat(const char* path, mode_t mode) {
    return open_counted(AT_FDCWD, path, O_WRONLY | O_CREAT | O_TRUNC, mode);
}

/* The mkstemp family opens inside the C library, out of this shim's sight: the template is
 * judged before the call, the descriptor tracked after it. */
static int mkstemp_counted(char* templ, int suffix, int flags, int which) {
    struct rule* r = count_path("mkstemp", AT_FDCWD, templ);
    if (r) return fail_with(r);
    int fd;
    switch (which) {
    case 0: {
        REAL(mkstemp);
        fd = real_mkstemp(templ);
        break;
    }
    case 1: {
        REAL(mkostemp);
        fd = real_mkostemp(templ, flags);
        break;
    }
    case 2: {
        REAL(mkstemps);
        fd = real_mkstemps(templ, suffix);
        break;
    }
    default: {
        REAL(mkostemps);
        fd = real_mkostemps(templ, suffix, flags);
        break;
    }
    }
    char full[path_room];
    if (fd >= 0 && fd < max_fds) fd_tracked[fd] = 0;
    if (fd >= 0 && root_length != 0 && absolute_path(AT_FDCWD, templ, full, sizeof full) &&
        under_root(full)) {
        track(fd, full, 1);
    }
    return fd;
}

SHIM_EXPORT int mkstemp(char* templ) { return mkstemp_counted(templ, 0, 0, 0); }
SHIM_EXPORT int mkstemp64(char* templ) { return mkstemp_counted(templ, 0, 0, 0); }
SHIM_EXPORT int mkostemp(char* templ, int flags) { return mkstemp_counted(templ, 0, flags, 1); }
SHIM_EXPORT int mkostemp64(char* templ, int flags) { return mkstemp_counted(templ, 0, flags, 1); }
SHIM_EXPORT int mkstemps(char* templ, int suffix) { return mkstemp_counted(templ, suffix, 0, 2); }
SHIM_EXPORT int mkostemps(char* templ, int suffix, int flags) {
    return mkstemp_counted(templ, suffix, flags, 3);
}

/* ---- calls on descriptors ------------------------------------------------------------------- */

SHIM_EXPORT ssize_t write(int fd, const void* bytes, size_t count) {
    REAL(write);
    struct rule* r = count_fd("write", fd);
    if (r && r->err == 0 && count >= 2) return real_write(fd, bytes, count / 2);
    if (r && r->err != 0) return fail_with(r);
    return real_write(fd, bytes, count);
}

SHIM_EXPORT ssize_t pwrite(int fd, const void* bytes, size_t count, off_t offset) {
    REAL(pwrite);
    struct rule* r = count_fd("write", fd);
    if (r && r->err == 0 && count >= 2) return real_pwrite(fd, bytes, count / 2, offset);
    if (r && r->err != 0) return fail_with(r);
    return real_pwrite(fd, bytes, count, offset);
}

SHIM_EXPORT ssize_t pwrite64(int fd, const void* bytes, size_t count, off_t offset) {
    return pwrite(fd, bytes, count, offset);
}

SHIM_EXPORT ssize_t writev(int fd, const struct iovec* iov, int iovcnt) {
    REAL(writev);
    struct rule* r = count_fd("write", fd);
    if (r && r->err != 0) return fail_with(r);
    if (r && iovcnt > 1) return real_writev(fd, iov, 1);
    return real_writev(fd, iov, iovcnt);
}

SHIM_EXPORT ssize_t read(int fd, void* bytes, size_t count) {
    REAL(read);
    struct rule* r = count_fd("read", fd);
    if (r) return fail_with(r);
    return real_read(fd, bytes, count);
}

SHIM_EXPORT off_t lseek(int fd, off_t offset, int whence) {
    REAL(lseek);
    struct rule* r = count_fd("lseek", fd);
    if (r) return (off_t)fail_with(r);
    return real_lseek(fd, offset, whence);
}

SHIM_EXPORT off_t lseek64(int fd, off_t offset, int whence) { return lseek(fd, offset, whence); }

SHIM_EXPORT int fsync(int fd) {
    REAL(fsync);
    struct rule* r = count_fd("fsync", fd);
    if (r) return fail_with(r);
    return real_fsync(fd);
}

SHIM_EXPORT int fdatasync(int fd) {
    REAL(fdatasync);
    struct rule* r = count_fd("fsync", fd);
    if (r) return fail_with(r);
    return real_fdatasync(fd);
}

SHIM_EXPORT int ftruncate(int fd, off_t length) {
    REAL(ftruncate);
    struct rule* r = count_fd("ftruncate", fd);
    if (r) return fail_with(r);
    return real_ftruncate(fd, length);
}

SHIM_EXPORT int ftruncate64(int fd, off_t length) { return ftruncate(fd, length); }

SHIM_EXPORT int fallocate(int fd, int mode, off_t offset, off_t length) {
    REAL(fallocate);
    struct rule* r = count_fd("fallocate", fd);
    if (r) return fail_with(r);
    return real_fallocate(fd, mode, offset, length);
}

SHIM_EXPORT int fallocate64(int fd, int mode, off_t offset, off_t length) {
    return fallocate(fd, mode, offset, length);
}

SHIM_EXPORT int fchmod(int fd, mode_t mode) {
    REAL(fchmod);
    struct rule* r = count_fd("fchmod", fd);
    if (r) return fail_with(r);
    return real_fchmod(fd, mode);
}

SHIM_EXPORT int fchown(int fd, uid_t owner, gid_t group) {
    REAL(fchown);
    struct rule* r = count_fd("fchown", fd);
    if (r) return fail_with(r);
    return real_fchown(fd, owner, group);
}

/* A failed close still releases the descriptor, as Linux does. */
SHIM_EXPORT int close(int fd) {
    REAL(close);
    struct rule* r = count_fd("close", fd);
    if (fd >= 0 && fd < max_fds) fd_tracked[fd] = 0;
    int result = real_close(fd);
    if (r) return fail_with(r);
    return result;
}

/* ---- calls on names ------------------------------------------------------------------------- */

static struct rule* count_two(const char* kind, int fd1, const char* path1, int fd2,
                              const char* path2) {
    char a[path_room], b[path_room];
    if (root_length == 0) return NULL;
    int in1 = absolute_path(fd1, path1, a, sizeof a) && under_root(a);
    int in2 = absolute_path(fd2, path2, b, sizeof b) && under_root(b);
    if (!in1 && !in2) return NULL;
    return count_call(kind, in2 ? b : a, 0, 0);
}

SHIM_EXPORT int rename(const char* from, const char* to) {
    REAL(rename);
    struct rule* r = count_two("rename", AT_FDCWD, from, AT_FDCWD, to);
    if (r) return fail_with(r);
    return real_rename(from, to);
}

SHIM_EXPORT int renameat(int fd1, const char* from, int fd2, const char* to) {
    REAL(renameat);
    struct rule* r = count_two("rename", fd1, from, fd2, to);
    if (r) return fail_with(r);
    return real_renameat(fd1, from, fd2, to);
}

SHIM_EXPORT int renameat2(int fd1, const char* from, int fd2, const char* to, unsigned flags) {
    REAL(renameat2);
    struct rule* r = count_two("rename", fd1, from, fd2, to);
    if (r) return fail_with(r);
    return real_renameat2(fd1, from, fd2, to, flags);
}

SHIM_EXPORT int link(const char* from, const char* to) {
    REAL(link);
    struct rule* r = count_two("rename", AT_FDCWD, from, AT_FDCWD, to);
    if (r) return fail_with(r);
    return real_link(from, to);
}

SHIM_EXPORT int linkat(int fd1, const char* from, int fd2, const char* to, int flags) {
    REAL(linkat);
    struct rule* r = count_two("rename", fd1, from, fd2, to);
    if (r) return fail_with(r);
    return real_linkat(fd1, from, fd2, to, flags);
}

SHIM_EXPORT int unlink(const char* path) {
    REAL(unlink);
    struct rule* r = count_path("unlink", AT_FDCWD, path);
    if (r) return fail_with(r);
    return real_unlink(path);
}

SHIM_EXPORT int unlinkat(int dirfd, const char* path, int flags) {
    REAL(unlinkat);
    struct rule* r = count_path("unlink", dirfd, path);
    if (r) return fail_with(r);
    return real_unlinkat(dirfd, path, flags);
}

SHIM_EXPORT int chmod(const char* path, mode_t mode) {
    REAL(chmod);
    struct rule* r = count_path("fchmod", AT_FDCWD, path);
    if (r) return fail_with(r);
    return real_chmod(path, mode);
}

SHIM_EXPORT int truncate(const char* path, off_t length) {
    REAL(truncate);
    struct rule* r = count_path("ftruncate", AT_FDCWD, path);
    if (r) return fail_with(r);
    return real_truncate(path, length);
}

/* ---- control from inside the program -------------------------------------------------------- */

/* Starts afresh: counts calls under dir (NULL: none), with no rule and an empty trace. */
SHIM_EXPORT void fault_shim_reset(const char* dir) {
    clear_state();
    set_root(dir);
}

/* The nth call (0: every call) of a kind fails with err (0: a write goes short). The rule's
 * number, or -1 when there is no room for it. */
SHIM_EXPORT int fault_shim_add_rule(const char* kind, int nth, int err) {
    return add_rule(kind, nth, err);
}

/* How many calls a rule made fail since the reset (rule -1: all rules together). */
SHIM_EXPORT int fault_shim_fired(int rule) {
    if (rule < 0) return fired;
    return rule < rule_count ? rules[rule].fired : 0;
}

/* The calls counted since the reset, in order: kind, absolute path, whether it names a
 * directory, whether its descriptor is open for writing, whether it was made to fail. */
SHIM_EXPORT int fault_shim_record_count(void) { return record_count; }

SHIM_EXPORT int fault_shim_record(int index, const char** kind, const char** path, int* is_dir,
                                  int* writing, int* failed) {
    if (index < 0 || index >= record_count) return -1;
    if (kind) *kind = records[index].kind;
    if (path) *path = records[index].path;
    if (is_dir) *is_dir = records[index].is_dir;
    if (writing) *writing = records[index].writing;
    if (failed) *failed = records[index].failed;
    return 0;
}
