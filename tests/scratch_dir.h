// A fresh, empty directory for one test, one run of the program or one fuzzing session, removed
// with everything in it when it goes; the one scratch directory of the unit, end-to-end, fault
// and fuzz tests alike.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

// Where scratch directories go when what is written need not reach a disk: a memory-backed file
// system where there is one, so that the many syncs of a run cost nothing; else the temporary
// directory.
inline std::string memory_backed_base() {
    return access("/dev/shm", W_OK) == 0 ? std::string("/dev/shm")
                                         : std::filesystem::temp_directory_path().string();
}

class ScratchDir {
  public:
    // Made under base, the system's temporary directory unless told; path() is empty when it
    // could not be made.
    explicit ScratchDir(const std::string& base = std::filesystem::temp_directory_path().string()) {
        std::string pattern = base + "/zokedit-XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~ScratchDir() {
        if (path_.empty()) return;
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

    // The whole content of a file, or nothing and false when it cannot be read.
    bool read(const std::string& name, std::string* bytes) const {
        bytes->clear();
        std::ifstream in(file(name), std::ios::binary);
        if (!in) return false;
        bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return true;
    }
    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    // Whether the name is there at all (a dangling link counts).
    bool exists(const std::string& name) const {
        std::error_code ignored;
        return std::filesystem::exists(std::filesystem::symlink_status(file(name), ignored));
    }
    // Takes a name away, with everything below it when it is a directory.
    void remove(const std::string& name) const {
        std::error_code ignored;
        std::filesystem::remove_all(file(name), ignored);
    }
    // The names in the directory, sorted.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(path_, ignored))
            out.push_back(entry.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }

  private:
    std::string path_;
};
