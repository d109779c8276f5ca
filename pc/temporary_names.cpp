// The temporary files' names, written once for the systems that have real files.
#include "pc/temporary_names.h"

namespace temporary_names {

namespace {

const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
const char finished_suffix[] = ".new";

// Must accept exactly the characters in letters, or is_temporary_of would miss names that name_of
// built from random_letters.
bool is_letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

}  // namespace

std::string name_of(const std::string& base, unsigned long process, const std::string& random,
                    const char* suffix) {
    // Base "a.txt", process 42, random "aB3xY9" and suffix ".new" give ".a.txt.42-aB3xY9.new".
    return "." + base + "." + std::to_string(process) + "-" + random + suffix;
}

std::string random_letters(const unsigned char (&bytes)[random_length]) {
    std::string part;
    // The - 1 leaves out the terminating NUL, so the index stays within 0 to 61; byte 62 wraps
    // round to 'A'.
    for (unsigned char b : bytes) part += letters[b % (sizeof letters - 1)];
    return part;
}

bool is_temporary_of(const std::string& name, const std::string& base, unsigned long* process) {
    const std::string start = "." + base + ".";
    // A name shorter than start compares unequal here, so at begins within the name.
    if (name.compare(0, start.size(), start) != 0) return false;
    std::string::size_type at = start.size(), digits = at;
    unsigned long id = 0;
    while (at < name.size() && name[at] >= '0' && name[at] <= '9') {
        // A number too large for any process is no process's: it saturates.
        id = id > (~0ul - 9) / 10 ? ~0ul : id * 10 + static_cast<unsigned long>(name[at] - '0');
        ++at;
    }
    // At least one digit must precede the "-".
    if (at == digits || at >= name.size() || name[at] != '-') return false;
    ++at;
    for (unsigned n = 0; n < random_length; ++n, ++at) {
        if (at >= name.size() || !is_letter(name[at])) return false;
    }
    // When the name ends with the letters, at equals its size and substr gives an empty string.
    std::string rest = name.substr(at);
    if (!rest.empty() && rest != finished_suffix) return false;
    // Written only once the whole name has matched; on false the caller's value is untouched.
    if (process != nullptr) *process = id;
    return true;
}

}  // namespace temporary_names
