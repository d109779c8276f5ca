// Tests that touch real files: each runs in a fresh directory of its own, with the editor's state
// and the fake PC at power on.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "console/console.h"
#include "editor/boards.h"
#include "editor/unread_working_file.h"
#include "pc/fake/fake_pc.h"
#include "tests/console/toolkit_state.h"
#include "tests/scratch_dir.h"

namespace file_fixture {

inline const std::string header = "ZOK QUIBAR Version 0.7 -- Program / Pelmarostevin";
inline const std::string message = "File Creation is failed! Check your disk!";

inline std::string read_file(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void write_file(const std::string& name, const std::string& bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline bool exists(const std::string& name) {
    struct stat st;
    return ::lstat(name.c_str(), &st) == 0;
}

// Names in the current directory, sorted: shows a temporary file left behind.
inline std::vector<std::string> entries() {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(".")) {
        names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

inline std::string board_file_name(int n) { return "ZOK" + std::to_string(n) + ".BED"; }

// A board whose every byte tells which board and which cell it is (never 0).
inline std::string patterned_board(int n) {
    std::string board(200, '\0');
    for (int i = 0; i < 200; ++i) board[i] = static_cast<char>(1 + (n * 37 + i) % 255);
    return board;
}

inline std::string patterned_boards() {
    std::string all;
    for (int n = 0; n < 10; ++n) all += patterned_board(n);
    return all;
}

// The layout of the working file and of the pack file.
inline std::string with_header(const std::string& boards) { return header + '\x1A' + boards; }

inline std::string store_boards() {
    return std::string(reinterpret_cast<const char*>(board_store.boards), 2000);
}

inline std::string scratch() {
    return std::string(reinterpret_cast<const char*>(board_store.scratch_board), 200);
}

// Permission bits do not bind the superuser, so a test of them runs as nobody: the current (test)
// directory is handed over and the effective ids dropped; TearDown takes them back. False when
// the ids cannot be dropped.
inline bool run_unprivileged() {
    if (::geteuid() != 0) return true;
    const uid_t nobody = 65534;
    const gid_t nogroup = 65534;
    return ::chown(".", nobody, nogroup) == 0 && ::setegid(nogroup) == 0 && ::seteuid(nobody) == 0;
}

class FileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        power_on_toolkit();
        std::memset(&board_store, 0, sizeof board_store);
        current_board = 0;
        working_file_unread = false;
        select_video_segment();

        old_cwd_ = std::filesystem::current_path();
        ASSERT_FALSE(dir_.path().empty());
        ASSERT_EQ(::chdir(dir_.path().c_str()), 0);
    }

    void TearDown() override {
        if (::geteuid() != ::getuid()) {
            EXPECT_EQ(::seteuid(::getuid()), 0);
        }
        if (::getegid() != ::getgid()) {
            EXPECT_EQ(::setegid(::getgid()), 0);
        }
        std::filesystem::current_path(old_cwd_);
    }

    std::filesystem::path old_cwd_;
    ScratchDir dir_;  // the current directory while the test runs
};

}  // namespace file_fixture
