// A fresh, empty directory for one run of the program, removed with everything in it afterwards.
#pragma once

#include <string>
#include <vector>

class ScratchDir {
  public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

    // The whole content of a file, or nothing and false when it cannot be read.
    bool read(const std::string& name, std::string* bytes) const;
    void write(const std::string& name, const std::string& bytes) const;
    bool exists(const std::string& name) const;
    // The names in the directory, sorted.
    std::vector<std::string> names() const;

  private:
    std::string path_;
};
