// The run directory: made under the system's temporary directory, emptied and removed at the end.
#include "tests/e2e/scratch_dir.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

// Keeps a test's files in a directory of its own, whose path the constructor stores and the other
// methods work from; nothing is cached, so each call sees the disk as it is then.
ScratchDir::ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zokedit-e2e-XXXXXX").string();
    // mkdtemp fills in the X's within pattern itself; on failure path_ stays empty.
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

ScratchDir::~ScratchDir() {
    if (path_.empty()) return;
    std::error_code ignored;
    // The error_code overload reports a failed removal without throwing, which in a destructor
    // would end the test process.
    std::filesystem::remove_all(path_, ignored);
}

bool ScratchDir::read(const std::string& name, std::string* bytes) const {
    bytes->clear();
    std::ifstream in(file(name), std::ios::binary);
    if (!in) return false;
    bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

void ScratchDir::write(const std::string& name, const std::string& bytes) const {
    std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool ScratchDir::exists(const std::string& name) const {
    std::error_code ignored;
    // symlink_status does not follow links, so a dangling link counts as existing.
    return std::filesystem::exists(std::filesystem::symlink_status(file(name), ignored));
}

std::vector<std::string> ScratchDir::names() const {
    std::vector<std::string> out;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(path_, ignored))
        out.push_back(entry.path().filename().string());
    // Directory iteration has no set order; sorted lists can be compared with ==.
    std::sort(out.begin(), out.end());
    return out;
}
