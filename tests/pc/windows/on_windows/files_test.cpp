// The virtual PC's file streams on Win32 files, run under Wine: what may be opened, and writes
// that replace a file only when every step of them succeeded, whatever else is going on in the
// directory.
#include "pc/files.h"

#include <cerrno>

#include "windows_scratch.h"

using namespace windows_scratch;

namespace {

using Files = ScratchTest;

struct open_case {
    const char* what;
    void (*make)();    // makes what "name" is in the current directory
    const char* name;  // the name opened
    int expected;      // pc_file_missing, pc_file_failed, or 0 for a handle
    int error;         // errno after a failure
};

void PrintTo(const open_case& c, std::ostream* os) { *os << c.what; }

class OpenRead : public ScratchTest, public ::testing::WithParamInterface<open_case> {};

TEST_P(OpenRead, OnlyRegularFilesOpen) {
    GetParam().make();
    errno = 0;
    int handle = pc_open_read(GetParam().name);
    if (GetParam().expected == 0) {
        EXPECT_GE(handle, 0);
        pc_close(handle);
    } else {
        EXPECT_EQ(handle, GetParam().expected);
        EXPECT_EQ(errno, GetParam().error);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, OpenRead,
    ::testing::Values(open_case{"regular", [] { write_file("name", "x"); }, "name", 0, 0},
                      open_case{"empty", [] { write_file("name", ""); }, "name", 0, 0},
                      open_case{"other_case", [] { write_file("name", "x"); }, "NAME", 0, 0},
                      open_case{"missing", [] {}, "name", pc_file_missing, ENOENT},
                      open_case{"missing_directory", [] {}, "gone\\name", pc_file_missing, ENOENT},
                      open_case{"directory",
                                [] { ASSERT_TRUE(CreateDirectoryW(L"name", nullptr)); }, "name",
                                pc_file_failed, EISDIR},
                      // A device name is there in every directory, and is no file.
                      open_case{"device", [] {}, "NUL", pc_file_failed, EINVAL}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(Files, ReadSeekAndShortRead) {
    write_file("f", "0123456789");
    int h = pc_open_read("f");
    ASSERT_GE(h, 0);
    char buffer[16] = {};
    pc_seek(h, 6);
    EXPECT_EQ(pc_read(h, buffer, sizeof buffer), 4u);
    EXPECT_STREQ(buffer, "6789");
    EXPECT_FALSE(pc_read_failed(h));
    pc_seek(h, 50);
    EXPECT_EQ(pc_read(h, buffer, sizeof buffer), 0u);
    pc_close(h);
}

// Handles that are not open, or of the other kind, do nothing and report failure.
TEST_F(Files, StrayHandlesAreHarmless) {
    write_file("f", "data");
    int reader = pc_open_read("f");
    ASSERT_GE(reader, 0);
    int writer = pc_begin_write("g");
    ASSERT_GE(writer, 0);
    char buffer[4];
    for (int h : {-2, -1, 99, writer}) {
        EXPECT_EQ(pc_read(h, buffer, sizeof buffer), 0u) << h;
        pc_seek(h, 0);
        pc_close(h);
    }
    for (int h : {-2, -1, 99, reader}) {
        EXPECT_FALSE(pc_write(h, "x", 1)) << h;
        EXPECT_FALSE(pc_commit(h)) << h;
        pc_abandon(h);
    }
    EXPECT_EQ(pc_read(reader, buffer, sizeof buffer), 4u);  // still open after all that
    EXPECT_TRUE(pc_write(writer, "new", 3));
    EXPECT_TRUE(pc_commit(writer));
    EXPECT_FALSE(pc_commit(writer));  // a committed handle is closed
    pc_close(reader);
    EXPECT_EQ(read_file("g"), "new");
}

// The old file is there, whole, until the commit; then the new one, and nothing else.
TEST_F(Files, ReplacementHappensAtCommit) {
    write_file("f", "old");
    int h = pc_begin_write("f");
    ASSERT_GE(h, 0);
    EXPECT_TRUE(pc_write(h, "new content", 11));
    EXPECT_EQ(read_file("f"), "old");
    EXPECT_TRUE(pc_commit(h));
    EXPECT_EQ(read_file("f"), "new content");
    EXPECT_EQ(entries(), std::vector<std::string>{"f"});

    h = pc_begin_write("fresh");
    ASSERT_GE(h, 0);
    EXPECT_TRUE(pc_write(h, "made", 4));
    EXPECT_EQ(read_file("fresh"), "<missing>");
    EXPECT_TRUE(pc_commit(h));
    EXPECT_EQ(read_file("fresh"), "made");
    EXPECT_EQ(entries(), (std::vector<std::string>{"f", "fresh"}));
}

// An abandoned write, and one whose write failed, leave the old file and no temporary file.
TEST_F(Files, AFailedOrAbandonedWriteLeavesTheOldFile) {
    write_file("f", "old");
    int h = pc_begin_write("f");
    ASSERT_GE(h, 0);
    EXPECT_TRUE(pc_write(h, "new", 3));
    pc_abandon(h);
    EXPECT_EQ(read_file("f"), "old");

    h = pc_begin_write("f");
    ASSERT_GE(h, 0);
    EXPECT_TRUE(pc_write(h, "new", 3));
    EXPECT_FALSE(pc_write(h, nullptr, 3));
    EXPECT_FALSE(pc_write(h, "more", 4));  // the failure sticks
    errno = 0;
    EXPECT_FALSE(pc_commit(h));
    EXPECT_EQ(errno, EFAULT);
    EXPECT_EQ(read_file("f"), "old");
    EXPECT_EQ(entries(), std::vector<std::string>{"f"});
}

// A file marked read-only is refused at once, as "wb" would refuse it, and stays as it was.
TEST_F(Files, AReadOnlyFileIsRefused) {
    write_file("f", "old");
    ASSERT_TRUE(SetFileAttributesW(L"f", FILE_ATTRIBUTE_READONLY));
    errno = 0;
    EXPECT_EQ(pc_begin_write("f"), pc_file_failed);
    EXPECT_EQ(errno, EACCES);
    EXPECT_EQ(read_file("f"), "old");
    EXPECT_EQ(entries(), std::vector<std::string>{"f"});
}

// Only regular files are replaced: a directory or a device of the name is a failure, and a
// directory that is not there has no room for the file.
TEST_F(Files, WhatIsNoRegularFileIsNotWritten) {
    ASSERT_TRUE(CreateDirectoryW(L"d", nullptr));
    const struct {
        const char* name;
        int error;
    } cases[] = {{"d", EISDIR}, {"D", EISDIR}, {"NUL", EINVAL}, {"gone\\f", ENOENT}};
    for (const auto& c : cases) {
        errno = 0;
        EXPECT_EQ(pc_begin_write(c.name), pc_file_failed) << c.name;
        EXPECT_EQ(errno, c.error) << c.name;
    }
    EXPECT_EQ(entries(), std::vector<std::string>{"d"});
}

// The file system ignores case: a name in other letters reads and replaces the file that is
// there, which keeps the name it had on disk.
TEST_F(Files, NamesOfAnyCaseFindTheFileThatIsThere) {
    write_file("zok.be2", "old");
    int reader = pc_open_read("ZOK.BE2");
    ASSERT_GE(reader, 0);
    char buffer[8] = {};
    EXPECT_EQ(pc_read(reader, buffer, sizeof buffer), 3u);
    pc_close(reader);
    EXPECT_STREQ(buffer, "old");
    int h = pc_begin_write("ZOK.BE2");
    ASSERT_GE(h, 0);
    EXPECT_TRUE(pc_write(h, "new", 3));
    EXPECT_TRUE(pc_commit(h));
    EXPECT_EQ(entries(), std::vector<std::string>{"zok.be2"});
    EXPECT_EQ(read_file("zok.be2"), "new");
}

// The replaced file keeps the attributes it had.
TEST_F(Files, TheReplacedFileKeepsItsAttributes) {
    write_file("f", "old");
    ASSERT_TRUE(SetFileAttributesW(L"f", FILE_ATTRIBUTE_HIDDEN));
    int h = pc_begin_write("f");
    ASSERT_GE(h, 0);
    EXPECT_TRUE(pc_write(h, "new", 3));
    EXPECT_TRUE(pc_commit(h));
    EXPECT_EQ(read_file("f"), "new");
    EXPECT_NE(GetFileAttributesW(L"f") & FILE_ATTRIBUTE_HIDDEN, 0u);
}

// Two writers of the same file at once (two editors saving) each have a temporary file of their
// own: both saves succeed, in either order, the later one's content wins, whole, and nothing is
// left beside it.
TEST_F(Files, TwoWritersAtOnceEachFinishWhole) {
    for (bool first_commits_first : {true, false}) {
        write_file("f", "old");
        int first = pc_begin_write("f");
        int second = pc_begin_write("f");
        ASSERT_GE(first, 0);
        ASSERT_GE(second, 0);
        EXPECT_EQ(entries().size(), 3u);  // the file and two temporary files
        EXPECT_TRUE(pc_write(first, "first's", 7));
        EXPECT_TRUE(pc_write(second, "second's", 8));
        int earlier = first_commits_first ? first : second;
        int later = first_commits_first ? second : first;
        EXPECT_TRUE(pc_commit(earlier));
        EXPECT_TRUE(pc_commit(later));
        EXPECT_EQ(read_file("f"), first_commits_first ? "second's" : "first's");
        EXPECT_EQ(entries(), std::vector<std::string>{"f"});
    }
}

// A kill leaves a temporary file behind only under a name of its program's own, held by no one
// once the program is gone; the next save of the same file removes those, and only those: a
// temporary file that is held (another program saving the same file now), one of a program that
// is running (about to rename it), and names of any other form stay. (Windows gives processes
// ids that are multiples of four: 4711 and 4713 are no one's.)
TEST_F(Files, TheNextSaveRemovesTemporaryFilesThatNoProgramHolds) {
    write_file("F", "old");
    const std::vector<std::string> left_by_kills = {".F.4711-Ab3dEf", ".f.4711-zZ09aa"};
    const std::vector<std::string> others = {".F.new", ".F.4711-Ab3", ".F.4711-Ab3dEf.old",
                                             ".G.4711-Ab3dEf", "F.4711-Ab3dEf"};
    for (const std::string& name : left_by_kills) write_file(name, "left by a kill");
    for (const std::string& name : others) write_file(name, "not a temporary file of F");
    const std::string in_use = ".F.4713-InUse0";
    const std::string running = ".F." + std::to_string(GetCurrentProcessId()) + "-Runnin";
    write_file(running, "a running program's, about to be renamed");
    write_file(in_use, "another program's, before its rename");
    HANDLE held = CreateFileW(wide(in_use).c_str(), GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);

    int h = pc_begin_write("F");
    ASSERT_GE(h, 0);
    EXPECT_TRUE(pc_write(h, "new", 3));
    EXPECT_TRUE(pc_commit(h));
    CloseHandle(held);
    std::vector<std::string> expected = others;
    expected.push_back("F");
    expected.push_back(in_use);
    expected.push_back(running);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(entries(), expected);
    EXPECT_EQ(read_file("F"), "new");
}

}  // namespace
