// The terminfo database's directories searched in their order, and the entry read whole into a
// buffer of the most an entry can be: a file larger than that, or anything but a regular file (a
// FIFO that would block, a device), is no entry.
#include "pc/terminal/terminfo_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "pc/terminal/keys/terminfo_entry.h"

namespace terminfo_file {

namespace {

constexpr std::size_t max_path = 4096;

bool is_set(const char* value) { return value != nullptr && *value != 0; }

bool safe_name(const char* term) {
    if (!is_set(term) || std::strchr(term, '/') != nullptr) return false;
    return std::strcmp(term, ".") != 0 && std::strcmp(term, "..") != 0;
}

enum class found { nothing, entry, damaged };

// Reads the file at path, if it is a regular file; its keys go to *keys.
found read_entry(const char* path, declared_keys::table* keys) {
    const int fd = open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return found::nothing;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return found::nothing;
    }
    static unsigned char bytes[terminfo_entry::max_size + 1];
    std::size_t size = 0;
    // One byte more than an entry may have tells an over-long file from a whole one.
    while (size < sizeof bytes) {
        const ssize_t n = read(fd, bytes + size, sizeof bytes - size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        size += static_cast<std::size_t>(n);
    }
    close(fd);
    return terminfo_entry::read_keys(bytes, size, keys) ? found::entry : found::damaged;
}

// directory, suffix, '/', the subdirectory, '/' and the name, if they fit. Put together by hand:
// the formatted printing of the C library would bring its pages in at every start.
bool join(char (&path)[max_path], const char* directory, const char* suffix,
          const char* subdirectory, const char* term) {
    std::size_t at = 0;
    for (const char* part : {directory, suffix, "/", subdirectory, "/", term}) {
        const std::size_t n = std::strlen(part);
        if (n >= max_path - at) return false;
        std::memcpy(path + at, part, n);
        at += n;
    }
    path[at] = 0;
    return true;
}

// The entry in one directory, under both of its forms of subdirectory.
found read_in(const char* directory, const char* suffix, const char* term,
              declared_keys::table* keys) {
    const unsigned char first = static_cast<unsigned char>(term[0]);
    const char letter[2] = {static_cast<char>(first), 0};
    const char* hex = "0123456789abcdef";
    const char code[3] = {hex[first >> 4], hex[first & 15], 0};
    char path[max_path];
    if (join(path, directory, suffix, letter, term)) {
        const found f = read_entry(path, keys);
        if (f != found::nothing) return f;
    }
    if (join(path, directory, suffix, code, term)) return read_entry(path, keys);
    return found::nothing;
}

// Each directory of a list separated by ':', until one holds the entry.
found read_in_list(const char* list, const char* term, declared_keys::table* keys) {
    char directory[max_path];
    for (const char* at = list; *at != 0;) {
        const char* end = std::strchr(at, ':');
        const std::size_t length =
            end == nullptr ? std::strlen(at) : static_cast<std::size_t>(end - at);
        // An empty element stands for the system's directories, which are searched last anyway.
        if (length > 0 && length < sizeof directory) {
            std::memcpy(directory, at, length);
            directory[length] = 0;
            const found f = read_in(directory, "", term, keys);
            if (f != found::nothing) return f;
        }
        if (end == nullptr) break;
        at = end + 1;
    }
    return found::nothing;
}

}  // namespace

places from_environment() {
    places p;
    p.terminfo = std::getenv("TERMINFO");
    p.home = std::getenv("HOME");
    p.terminfo_dirs = std::getenv("TERMINFO_DIRS");
    return p;
}

bool read_keys(const char* term, const places& where, declared_keys::table* keys) {
    if (!safe_name(term)) return false;
    found f = found::nothing;
    if (is_set(where.terminfo)) f = read_in(where.terminfo, "", term, keys);
    if (f == found::nothing && is_set(where.home))
        f = read_in(where.home, "/.terminfo", term, keys);
    if (f == found::nothing && is_set(where.terminfo_dirs)) {
        f = read_in_list(where.terminfo_dirs, term, keys);
    }
    if (f == found::nothing)
        f = read_in_list("/etc/terminfo:/lib/terminfo:/usr/share/terminfo", term, keys);
    return f == found::entry;
}

}  // namespace terminfo_file
