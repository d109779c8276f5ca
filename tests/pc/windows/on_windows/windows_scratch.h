// Tests of the Win32 file streams and command line: each runs in a fresh directory of its own,
// made beside where the tests were started and removed after, with small helpers over Win32.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace windows_scratch {

inline std::wstring wide(const std::string& name) {
    return std::wstring(name.begin(), name.end());  // the tests' names are ASCII
}

// A failed open of any kind gives "<missing>", not only an absent file: sharing only reads, it
// also fails while another handle has the file open for writing.
inline std::string read_file(const std::string& name) {
    HANDLE h = CreateFileW(wide(name).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return "<missing>";
    std::string content;
    char block[4096];
    DWORD n;
    while (ReadFile(h, block, sizeof block, &n, nullptr) && n > 0) content.append(block, n);
    CloseHandle(h);
    return content;
}

// An existing file is emptied first. The assertions return from this helper alone, so the calling
// test goes on after a failure.
inline void write_file(const std::string& name, const std::string& bytes) {
    HANDLE h = CreateFileW(wide(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE) << name;
    DWORD n = 0;
    ASSERT_TRUE(WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr));
    CloseHandle(h);
}

// Names in the current directory, sorted, as the directory holds them (their case included):
// shows a temporary file left behind.
inline std::vector<std::string> entries() {
    std::vector<std::string> names;
    WIN32_FIND_DATAA entry;
    HANDLE listing = FindFirstFileA("*", &entry);
    if (listing == INVALID_HANDLE_VALUE) return names;
    do {
        std::string name = entry.cFileName;
        if (name != "." && name != "..") names.push_back(name);
    } while (FindNextFileA(listing, &entry));
    FindClose(listing);
    // The order of a listing depends on the file system; sorted, it can be compared with a fixed
    // list.
    std::sort(names.begin(), names.end());
    return names;
}

// Works depth first, because RemoveDirectoryW takes only an empty directory. A path that does not
// exist is left at that, with no error reported.
inline void remove_tree(const std::wstring& path) {
    WIN32_FIND_DATAW entry;
    HANDLE listing = FindFirstFileW((path + L"\\*").c_str(), &entry);
    if (listing != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = entry.cFileName;
            // Following ".." would carry the deletion up into the parent directory.
            if (name == L"." || name == L"..") continue;
            std::wstring child = path + L"\\" + name;
            if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
                remove_tree(child);
            } else {
                // DeleteFileW refuses a read-only file, and a test may leave one.
                SetFileAttributesW(child.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(child.c_str());
            }
        } while (FindNextFileW(listing, &entry));
        FindClose(listing);
    }
    RemoveDirectoryW(path.c_str());
}

// The current directory belongs to the whole process, so tests of this class cannot overlap within
// one process.
class ScratchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        wchar_t here[MAX_PATH];
        GetCurrentDirectoryW(MAX_PATH, here);
        started_in_ = here;
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("scratch-") + test->test_suite_name() + "-" + test->name();
        // Parameterized tests have slashes in their names, which would act as path separators:
        // Files/OpenRead with OnlyRegularFilesOpen/empty becomes
        // scratch-Files-OpenRead-OnlyRegularFilesOpen-empty.
        std::replace(name.begin(), name.end(), '/', '-');
        directory_ = started_in_ + L"\\" + wide(name);
        // A run that was killed may have left this directory, and CreateDirectoryW fails on one
        // that exists.
        remove_tree(directory_);
        ASSERT_TRUE(CreateDirectoryW(directory_.c_str(), nullptr));
        ASSERT_TRUE(SetCurrentDirectoryW(directory_.c_str()));
    }
    void TearDown() override {
        // Windows does not remove a directory that is a process's current one, so the test steps
        // out first.
        SetCurrentDirectoryW(started_in_.c_str());
        remove_tree(directory_);
    }

  private:
    std::wstring started_in_, directory_;
};

}  // namespace windows_scratch
