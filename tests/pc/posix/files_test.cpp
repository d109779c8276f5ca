// The virtual PC's file streams on real files: what may be opened, and writes that replace a file
// only when every step of them succeeded.
#include "pc/files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "tests/editor/file_fixture.h"

using namespace file_fixture;

namespace {

using Files = FileTest;

struct open_case {
    const char* what;
    void (*make)();  // makes "name" in the current directory
    int expected;    // pc_file_missing, pc_file_failed, or 0 for a handle
};

void PrintTo(const open_case& c, std::ostream* os) { *os << c.what; }

class OpenRead : public FileTest, public ::testing::WithParamInterface<open_case> {};

TEST_P(OpenRead, OnlyRegularFilesOpen) {
    GetParam().make();
    ::alarm(20);  // an open that blocks ends the test instead of hanging it
    int handle = pc_open_read("name");
    ::alarm(0);
    if (GetParam().expected == 0) {
        EXPECT_GE(handle, 0);
        pc_close(handle);
    } else {
        EXPECT_EQ(handle, GetParam().expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, OpenRead,
    ::testing::Values(
        open_case{"regular", [] { write_file("name", "x"); }, 0},
        open_case{"empty", [] { write_file("name", ""); }, 0},
        open_case{"link_to_regular",
                  [] {
                      write_file("real", "x");
                      ASSERT_EQ(::symlink("real", "name"), 0);
                  },
                  0},
        open_case{"missing", [] {}, pc_file_missing},
        open_case{"dangling_link", [] { ASSERT_EQ(::symlink("gone", "name"), 0); },
                  pc_file_missing},
        open_case{"directory", [] { ASSERT_EQ(::mkdir("name", 0755), 0); }, pc_file_failed},
        // A FIFO with no writer would block a plain open for ever.
        open_case{"fifo", [] { ASSERT_EQ(::mkfifo("name", 0644), 0); }, pc_file_failed},
        open_case{"link_loop", [] { ASSERT_EQ(::symlink("name", "name"), 0); }, pc_file_failed}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(Files, ReadSeekAndShortRead) {
    write_file("f", "0123456789");
    int h = pc_open_read("f");
    ASSERT_GE(h, 0);
    char buffer[16] = {};
    pc_seek(h, 6);
    EXPECT_EQ(pc_read(h, buffer, sizeof buffer), 4u);
    EXPECT_STREQ(buffer, "6789");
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

TEST_F(Files, OldFileStaysUntilCommit) {
    write_file("f", "old");
    int h = pc_begin_write("f");
    ASSERT_GE(h, 0);
    EXPECT_TRUE(pc_write(h, "new content", 11));
    EXPECT_EQ(read_file("f"), "old");
    EXPECT_TRUE(pc_commit(h));
    EXPECT_EQ(read_file("f"), "new content");
    EXPECT_EQ(entries(), std::vector<std::string>{"f"});
}

// A content the program makes again when it is missing goes straight under its name; a file that
// came under the name meanwhile, or was there already, is replaced as any other, whole; an
// abandoned one leaves nothing.
TEST_F(Files, AnExpendableFileIsMadeWholeOrNotAtAll) {
    int h = pc_begin_write_expendable("f");
    ASSERT_GE(h, 0);
    EXPECT_TRUE(pc_write(h, "blank", 5));
    EXPECT_TRUE(entries().empty());
    EXPECT_TRUE(pc_commit(h));
    EXPECT_EQ(read_file("f"), "blank");
    EXPECT_EQ(entries(), std::vector<std::string>{"f"});

    h = pc_begin_write_expendable("g");
    ASSERT_GE(h, 0);
    write_file("g", "came meanwhile");
    EXPECT_TRUE(pc_write(h, "blank", 5));
    EXPECT_TRUE(pc_commit(h));
    EXPECT_EQ(read_file("g"), "blank");

    h = pc_begin_write_expendable("f");
    ASSERT_GE(h, 0);
    EXPECT_TRUE(pc_write(h, "again", 5));
    EXPECT_EQ(read_file("f"), "blank");
    EXPECT_TRUE(pc_commit(h));
    EXPECT_EQ(read_file("f"), "again");

    h = pc_begin_write_expendable("h");
    ASSERT_GE(h, 0);
    pc_abandon(h);
    EXPECT_EQ(entries(), (std::vector<std::string>{"f", "g"}));
}

// What took the expendable file's name between its begin and its commit is found out at commit,
// as every write finds it: a link is followed to where it leads, a directory refused with nothing
// left beside it. A file made where nothing was gets the mode any new file gets.
TEST_F(Files, AnExpendableFileFindsWhatTookItsNameAtCommit) {
    const mode_t mask = ::umask(027);
    int h = pc_begin_write_expendable("new");
    ASSERT_GE(h, 0);
    EXPECT_TRUE(pc_write(h, "blank", 5));
    EXPECT_TRUE(pc_commit(h));
    struct stat made;
    ASSERT_EQ(::stat("new", &made), 0);
    EXPECT_EQ(made.st_mode & 07777, 0640u);
    ::umask(mask);

    h = pc_begin_write_expendable("linked");
    ASSERT_GE(h, 0);
    ASSERT_EQ(::symlink("target", "linked"), 0);
    EXPECT_TRUE(pc_write(h, "blank", 5));
    EXPECT_TRUE(pc_commit(h));
    EXPECT_EQ(read_file("target"), "blank");

    h = pc_begin_write_expendable("dir");
    ASSERT_GE(h, 0);
    ASSERT_EQ(::mkdir("dir", 0755), 0);
    EXPECT_TRUE(pc_write(h, "blank", 5));
    EXPECT_FALSE(pc_commit(h));
    EXPECT_EQ(errno, EISDIR);
    EXPECT_EQ(entries(), (std::vector<std::string>{"dir", "linked", "new", "target"}));
}

TEST_F(Files, AbandonLeavesTheOldFileAndNoTemporaryFile) {
    write_file("f", "old");
    int h = pc_begin_write("f");
    ASSERT_GE(h, 0);
    EXPECT_TRUE(pc_write(h, "new", 3));
    pc_abandon(h);
    EXPECT_EQ(read_file("f"), "old");
    EXPECT_EQ(entries(), std::vector<std::string>{"f"});

    h = pc_begin_write("fresh");
    ASSERT_GE(h, 0);
    pc_abandon(h);
    EXPECT_EQ(entries(), std::vector<std::string>{"f"});
}

// A kill leaves a temporary file behind only under a name of its program's own, unlocked once the
// program is gone; the next save of the same file removes those, and only those: a temporary file
// whose lock is held (another program saving the same file now) and names of any other form stay.
TEST_F(Files, TheNextSaveRemovesTemporaryFilesThatNoProgramHolds) {
    write_file("f", "old");
    const std::vector<std::string> left_by_kills = {".f.4711-Ab3dEf.new", ".f.4711-zZ09aa",
                                                    ".f.1-000000.new"};
    const std::vector<std::string> others = {".f.new", ".f.4711-Ab3.new", ".f.4711-Ab3dEf.old",
                                             ".g.4711-Ab3dEf.new", "f.4711-Ab3dEf.new"};
    for (const std::string& name : left_by_kills) write_file(name, "left by a kill");
    for (const std::string& name : others) write_file(name, "not a temporary file of f");
    const std::string in_use = ".f.4712-InUse0.new";
    write_file(in_use, "another program's, before its rename");
    int held = ::open(in_use.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);

    int h = pc_begin_write("f");
    ASSERT_GE(h, 0);
    EXPECT_TRUE(pc_write(h, "new", 3));
    EXPECT_TRUE(pc_commit(h));
    ::close(held);
    EXPECT_EQ(read_file("f"), "new");
    std::vector<std::string> kept = others;
    kept.push_back(in_use);
    kept.push_back("f");
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(entries(), kept);
    EXPECT_EQ(read_file(in_use), "another program's, before its rename");
}

// A rewrite in place (here of a file with a second link) waits for another program's rewrite of
// the same file, which holds its lock; a lock that is not let go fails the commit, and the file
// keeps its old content.
TEST_F(Files, ARewriteInPlaceWaitsForAnotherOnesLock) {
    write_file("f", "old");
    ASSERT_EQ(::link("f", "g"), 0);
    int other = ::open("f", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    int h = pc_begin_write("f");
    ASSERT_GE(h, 0);
    EXPECT_TRUE(pc_write(h, "new", 3));
    EXPECT_FALSE(pc_commit(h));
    EXPECT_EQ(read_file("g"), "old");

    ::close(other);
    h = pc_begin_write("f");
    ASSERT_GE(h, 0);
    EXPECT_TRUE(pc_write(h, "new", 3));
    EXPECT_TRUE(pc_commit(h));
    EXPECT_EQ(read_file("g"), "new");
    EXPECT_EQ(entries(), (std::vector<std::string>{"f", "g"}));
}

// Another program's replacement puts a new file under the name while this one is written in
// place: the rewrite would go to a file that the name no longer holds, so the commit fails and
// touches neither.
TEST_F(Files, ARewriteInPlaceFailsWhenTheNameWasReplacedMeanwhile) {
    write_file("f", "old");
    ASSERT_EQ(::link("f", "g"), 0);
    int h = pc_begin_write("f");
    ASSERT_GE(h, 0);
    EXPECT_TRUE(pc_write(h, "new", 3));
    write_file("other", "another program's");
    ASSERT_EQ(::rename("other", "f"), 0);
    EXPECT_FALSE(pc_commit(h));
    EXPECT_EQ(read_file("f"), "another program's");
    EXPECT_EQ(read_file("g"), "old");
}

struct killed_case {
    const char* what;
    bool commit;           // the stream is committed, else abandoned
    const char* expected;  // what the file holds afterwards
};

void PrintTo(const killed_case& c, std::ostream* os) { *os << c.what; }

class KilledWhileWriting : public FileTest, public ::testing::WithParamInterface<killed_case> {};

// A kill that arrives while a file is being replaced ends the program only once the stream is
// done with: the file is old or new, never missing, and no temporary file is left beside it.
TEST_P(KilledWhileWriting, TakesEffectOnceTheStreamIsDone) {
    write_file("f", "old");
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::signal(SIGTERM, SIG_DFL);
        int h = pc_begin_write("f");
        pc_write(h, "new", 3);
        ::raise(SIGTERM);
        if (GetParam().commit) {
            pc_commit(h);
        } else {
            pc_abandon(h);
        }
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    EXPECT_EQ(read_file("f"), GetParam().expected);
    EXPECT_EQ(entries(), std::vector<std::string>{"f"});
}

INSTANTIATE_TEST_SUITE_P(Files, KilledWhileWriting,
                         ::testing::Values(killed_case{"commit", true, "new"},
                                           killed_case{"abandon", false, "old"}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(Files, OnlyRegularFilesAreReplaced) {
    ASSERT_EQ(::mkdir("dir", 0755), 0);
    ASSERT_EQ(::mkfifo("fifo", 0644), 0);
    ASSERT_EQ(::symlink("dir", "link_to_dir"), 0);
    for (const char* name : {"dir", "fifo", "link_to_dir", ""}) {
        EXPECT_EQ(pc_begin_write(name), pc_file_failed) << name;
    }
    EXPECT_EQ(entries(), (std::vector<std::string>{"dir", "fifo", "link_to_dir"}));
}

TEST_F(Files, ADanglingLinkGetsItsTargetCreated) {
    ASSERT_EQ(::mkdir("sub", 0755), 0);
    ASSERT_EQ(::symlink("target", "sub/hop"), 0);  // relative to the link's own directory
    ASSERT_EQ(::symlink("sub/hop", "name"), 0);
    int h = pc_begin_write("name");
    ASSERT_GE(h, 0);
    EXPECT_TRUE(pc_write(h, "made", 4));
    EXPECT_TRUE(pc_commit(h));
    EXPECT_EQ(read_file("sub/target"), "made");
    struct stat st;
    ASSERT_EQ(::lstat("name", &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(::lstat("sub/hop", &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
}

// Files may not grow past 5 bytes in the child; the answer is a bit mask of what it saw.
TEST_F(Files, FailedWriteSticksAndCommitRemovesTheTemporaryFile) {
    write_file("f", "old");
    pid_t pid = ::fork();
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit rl = {5, 5};
        if (::setrlimit(RLIMIT_FSIZE, &rl) != 0) ::_exit(64);
        int h = pc_begin_write("f");
        if (h < 0) ::_exit(65);
        int seen = 0;
        if (pc_write(h, "abc", 3)) seen |= 1;
        if (!pc_write(h, "defghi", 6)) seen |= 2;
        if (!pc_write(h, "", 0)) seen |= 4;  // even a write of nothing reports the failure
        if (!pc_commit(h)) seen |= 8;
        ::_exit(seen);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 15);
    EXPECT_EQ(read_file("f"), "old");
    EXPECT_EQ(entries(), std::vector<std::string>{"f"});
}

TEST_F(Files, ReadOnlyFileIsNotReplaced) {
    if (!run_unprivileged()) GTEST_SKIP() << "cannot drop the superuser's rights";
    write_file("f", "old");
    ASSERT_EQ(::chmod("f", 0444), 0);
    EXPECT_EQ(pc_begin_write("f"), pc_file_failed);
    EXPECT_EQ(read_file("f"), "old");
    EXPECT_EQ(entries(), std::vector<std::string>{"f"});
}

// ---- The rewrite in place: a read-only directory holding a writable file ---------------------

// A directory "ro" that refuses new files, holding "ro/f" with the given content. False when the
// superuser's rights (which no directory refuses) cannot be dropped.
bool lay_read_only_directory(const std::string& content) {
    if (!run_unprivileged()) return false;
    EXPECT_EQ(::mkdir("ro", 0755), 0);
    write_file("ro/f", content);
    EXPECT_EQ(::chmod("ro", 0555), 0);
    return true;
}

struct in_place_case {
    const char* what;
    const char* old_content;
    const char* new_content;
};

void PrintTo(const in_place_case& c, std::ostream* os) { *os << c.what; }

class InPlace : public FileTest, public ::testing::WithParamInterface<in_place_case> {
  protected:
    void TearDown() override {
        ::chmod("ro", 0755);
        FileTest::TearDown();
    }
};

// The same file (no new one beside it), holding exactly the new content once committed and the
// old one until then, whatever the two lengths.
TEST_P(InPlace, RewritesTheFileItself) {
    if (!lay_read_only_directory(GetParam().old_content)) GTEST_SKIP() << "cannot drop the rights";
    struct stat before;
    ASSERT_EQ(::stat("ro/f", &before), 0);
    int h = pc_begin_write("ro/f");
    ASSERT_GE(h, 0);
    std::string content = GetParam().new_content;
    EXPECT_TRUE(pc_write(h, content.data(), content.size()));
    EXPECT_EQ(read_file("ro/f"), GetParam().old_content);
    EXPECT_TRUE(pc_commit(h));
    EXPECT_EQ(read_file("ro/f"), content);
    struct stat after;
    ASSERT_EQ(::stat("ro/f", &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(pc_begin_write("ro/absent"), pc_file_failed);
}

INSTANTIATE_TEST_SUITE_P(Files, InPlace,
                         ::testing::Values(in_place_case{"shorter", "old and longer", "new"},
                                           in_place_case{"as long", "old", "new"},
                                           in_place_case{"longer", "old", "a longer new content"},
                                           in_place_case{"from empty", "", "new"},
                                           in_place_case{"to empty", "old", ""}),
                         [](const auto& info) {
                             std::string name = info.param.what;
                             for (char& c : name)
                                 if (c == ' ') c = '_';
                             return name;
                         });

// A content that is already there is not written again: the file is not touched at all.
TEST_P(InPlace, LeavesTheSameContentUntouched) {
    if (!lay_read_only_directory(GetParam().old_content)) GTEST_SKIP() << "cannot drop the rights";
    const struct timespec long_ago[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, "ro/f", long_ago, 0), 0);
    int h = pc_begin_write("ro/f");
    ASSERT_GE(h, 0);
    std::string content = GetParam().old_content;
    EXPECT_TRUE(pc_write(h, content.data(), content.size()));
    EXPECT_TRUE(pc_commit(h));
    struct stat after;
    ASSERT_EQ(::stat("ro/f", &after), 0);
    EXPECT_EQ(after.st_mtim.tv_sec, 1000000000);
    EXPECT_EQ(read_file("ro/f"), content);
}

// A write cut off part-way (here by a file size limit between the two lengths, as a full disk
// would cut it) is undone: the old bytes and the old length are put back, and the commit fails.
TEST_F(InPlace, WriteCutOffPartWayPutsTheOldContentBack) {
    const std::string old_content = with_header(patterned_boards()).substr(0, 300);
    if (!lay_read_only_directory(old_content)) GTEST_SKIP() << "cannot drop the rights";
    const std::string new_content = with_header(std::string(2000, '\x05'));
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit rl = {1000, 1000};
        if (::setrlimit(RLIMIT_FSIZE, &rl) != 0) ::_exit(64);
        int h = pc_begin_write("ro/f");
        if (h < 0) ::_exit(65);
        if (!pc_write(h, new_content.data(), new_content.size())) ::_exit(66);
        ::_exit(pc_commit(h) ? 67 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string now = read_file("ro/f");
    EXPECT_TRUE(now == old_content) << now.size() << " bytes, not the old " << old_content.size();
    EXPECT_EQ(entries(), std::vector<std::string>{"ro"});
}

// The old content must be read first, so that a failed rewrite can put it back: a file that may
// be written but not read is left alone.
TEST_F(InPlace, UnreadableFileIsNotRewritten) {
    if (!lay_read_only_directory("old")) GTEST_SKIP() << "cannot drop the rights";
    ASSERT_EQ(::chmod("ro/f", 0200), 0);
    EXPECT_EQ(pc_begin_write("ro/f"), pc_file_failed);
    ASSERT_EQ(::chmod("ro/f", 0600), 0);
    EXPECT_EQ(read_file("ro/f"), "old");
}

}  // namespace
