// Whole contents in and out.
#include "zokboards/streams.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "pc/files.h"

std::string file_failure_reason() {
    // The file streams' answer for a name that is there but is no regular file.
    if (errno == EINVAL) return "not a regular file";
    return std::strerror(errno != 0 ? errno : EIO);
}

namespace {

bool read_standard_input(std::string* content, std::string* why) {
    char block[65536];
    std::size_t n;
    while ((n = std::fread(block, 1, sizeof block, stdin)) > 0) content->append(block, n);
    if (std::ferror(stdin)) {
        *why = std::strerror(errno != 0 ? errno : EIO);
        return false;
    }
    return true;
}

bool write_standard_output(const std::string& content, std::string* why) {
    errno = 0;
    if (std::fwrite(content.data(), 1, content.size(), stdout) != content.size() ||
        std::fflush(stdout) != 0) {
        *why = std::strerror(errno != 0 ? errno : EIO);
        return false;
    }
    return true;
}

}  // namespace

bool read_whole(const std::string& name, std::string* content, std::string* why) {
    if (name == "-") return read_standard_input(content, why);
    errno = 0;
    int file = pc_open_read(name.c_str());
    if (file < 0) {
        *why = file_failure_reason();
        return false;
    }
    char block[65536];
    std::size_t n;
    while ((n = pc_read(file, block, sizeof block)) > 0) content->append(block, n);
    bool failed = pc_read_failed(file);
    if (failed) *why = file_failure_reason();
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
    if (!pc_commit(file)) {
        *why = file_failure_reason();
        return false;
    }
    return true;
}
