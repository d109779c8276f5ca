// The program's environment, built before the fork so that the child only has to exec.
#include "tests/e2e/child_environment.h"

#include <cstdlib>

ChildEnvironment::ChildEnvironment(const std::string& home, const std::string& term,
                                   const std::string& colorterm) {
    const char* path = std::getenv("PATH");
    if (path != nullptr) entries_.push_back(std::string("PATH=") + path);
    entries_.push_back("HOME=" + home);
    entries_.push_back("LANG=C.UTF-8");
    if (!term.empty()) entries_.push_back("TERM=" + term);
    if (!colorterm.empty()) entries_.push_back("COLORTERM=" + colorterm);
    for (auto& entry : entries_) pointers_.push_back(entry.data());
    pointers_.push_back(nullptr);
}
