// Whole contents in and out.
#include "zokboards/streams.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "pc/files.h"

// Moves whole contents between memory and a named file, or a standard stream for "-", and measures
// files. The readers stop one byte past the limit, which is enough to know that a content is too
// long. Reasons for failures come from errno, so callers of this function clear it before the file
// operation and ask before another call can change it.
std::string file_failure_reason() {
    // The file streams' answer for a name that is there but is no regular file.
    if (errno == EINVAL) return "not a regular file";
    // An errno of 0 is told as an input/output error, since its own text would speak of success.
    return std::strerror(errno != 0 ? errno : EIO);
}

namespace {

// How much the next read may take: up to one byte past the limit, which tells a longer content.
std::size_t room(std::size_t limit, const std::string& content, std::size_t block) {
    // Needs content no longer than limit, or the unsigned difference wraps around; the read loops
    // test that first. With a limit of 10 and 8 bytes held it allows 3, so the content ends at 11
    // at most.
    return std::min(block, limit + 1 - content.size());
}

std::string longer_than(std::size_t limit) {
    return "longer than " + std::to_string(limit) + " bytes";
}

bool read_standard_input(std::size_t limit, std::string* content, std::string* why) {
    char block[65536];
    std::size_t n;
    while (content->size() <= limit &&
           (n = std::fread(block, 1, room(limit, *content, sizeof block), stdin)) > 0) {
        content->append(block, n);
    }
    // fread returns 0 at the end and on an error alike; only ferror tells them apart.
    if (std::ferror(stdin)) {
        *why = std::strerror(errno != 0 ? errno : EIO);
        return false;
    }
    if (content->size() > limit) {
        *why = longer_than(limit);
        return false;
    }
    return true;
}

bool write_standard_output(const std::string& content, std::string* why) {
    errno = 0;
    // fwrite may only fill the buffer, so a full disk can first show in fflush.
    if (std::fwrite(content.data(), 1, content.size(), stdout) != content.size() ||
        std::fflush(stdout) != 0) {
        *why = std::strerror(errno != 0 ? errno : EIO);
        return false;
    }
    return true;
}

}  // namespace

bool read_whole(const std::string& name, std::size_t limit, std::string* content,
                std::string* why) {
    if (name == "-") return read_standard_input(limit, content, why);
    errno = 0;
    int file = pc_open_read(name.c_str());
    if (file < 0) {
        *why = file_failure_reason();
        return false;
    }
    char block[65536];
    std::size_t n;
    // Appends, and counts what content already holds against the limit, so it should come in
    // empty.
    while (content->size() <= limit &&
           (n = pc_read(file, block, room(limit, *content, sizeof block))) > 0) {
        content->append(block, n);
    }
    bool failed = pc_read_failed(file);
    if (failed) {
        *why = file_failure_reason();
    } else if (content->size() > limit) {
        *why = longer_than(limit);
        failed = true;
    }
    // Closed only after the reason is taken, since closing may change errno.
    pc_close(file);
    return !failed;
}

bool length_up_to(const std::string& name, std::size_t limit, std::size_t* length,
                  std::string* why) {
    errno = 0;
    int file = pc_open_read(name.c_str());
    if (file < 0) {
        *why = file_failure_reason();
        return false;
    }
    char block[4096];
    std::size_t n;
    *length = 0;
    // The bytes are read and dropped. A result equal to limit means at least that many:
    // load_boards passes 2051 and so tells 2050 from anything longer.
    while (*length < limit &&
           (n = pc_read(file, block, std::min(sizeof block, limit - *length))) > 0) {
        *length += n;
    }
    bool failed = pc_read_failed(file);
    if (failed) *why = file_failure_reason();
    pc_close(file);
    return !failed;
}

bool write_whole(const std::string& name, const std::string& content, std::string* why) {
    if (name == "-") return write_standard_output(content, why);
    errno = 0;
    int file = pc_begin_write(name.c_str());
    if (file < 0) {
        *why = file_failure_reason();
        return false;
    }
    pc_write(file, content.data(), content.size());
    // The answer of pc_commit decides whether the write succeeded; nothing is checked after
    // pc_write itself.
    if (!pc_commit(file)) {
        *why = file_failure_reason();
        return false;
    }
    return true;
}
