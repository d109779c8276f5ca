// The board store's operations on real files: the formats byte for byte, short and long files,
// failures that must leave the disk as it was.
#include "editor/boards.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/editor/file_fixture.h"

using namespace file_fixture;

namespace {

using BoardFiles = FileTest;

// Copies 2000 bytes without looking at the string's length, so the caller must pass at least that
// many.
void fill_store(const std::string& boards) { std::memcpy(board_store.boards, boards.data(), 2000); }

TEST_F(BoardFiles, FirstStartCreatesBlankWorkingFileWithoutMessage) {
    load_working_file();
    EXPECT_EQ(read_file("ZOK.BE2"), with_header(std::string(2000, '\0')));
    EXPECT_EQ(store_boards(), std::string(2000, '\0'));
    EXPECT_EQ(fake_pc::console_output(), "");
    EXPECT_EQ(entries(), std::vector<std::string>{"ZOK.BE2"});
}

TEST_F(BoardFiles, CreateWorkingFileClearsTheBoards) {
    fill_store(patterned_boards());
    create_working_file();
    EXPECT_EQ(store_boards(), std::string(2000, '\0'));
    EXPECT_EQ(read_file("ZOK.BE2"), with_header(std::string(2000, '\0')));
}

// A name that leads into a directory that does not exist: nothing can be created there.
TEST_F(BoardFiles, FirstStartWhereNothingCanBeCreatedReportsOnce) {
    // The dangling link makes the load find no file, and creating one through the link fails as
    // well because its directory is missing. The link itself is still listed by entries().
    ASSERT_EQ(::symlink("no-such-dir/ZOK.BE2", "ZOK.BE2"), 0);
    load_working_file();
    EXPECT_EQ(fake_pc::console_output(), message);
    EXPECT_EQ(store_boards(), std::string(2000, '\0'));
    EXPECT_EQ(entries(), std::vector<std::string>{"ZOK.BE2"});
}

TEST_F(BoardFiles, SaveWritesHeaderEndOfTextAndBoards) {
    std::string boards = patterned_boards();
    // The extreme byte values sit at both ends of the boards, so a save that changed cell values
    // or stopped at a zero byte would be noticed.
    boards[0] = '\xFF';
    boards[1999] = '\0';
    fill_store(boards);
    save_working_file();
    std::string file = read_file("ZOK.BE2");
    // 49 bytes of header text, one end-of-text byte and 10 boards of 200 bytes.
    ASSERT_EQ(file.size(), 2050u);
    EXPECT_EQ(file.substr(0, 49), header);
    EXPECT_EQ(file[49], '\x1A');
    EXPECT_EQ(file.substr(50), boards);
    EXPECT_EQ(fake_pc::console_output(), "");
}

TEST_F(BoardFiles, ExportWritesEachBoardBare) {
    fill_store(patterned_boards());
    export_board_files();
    for (int n = 0; n < 10; ++n) EXPECT_EQ(read_file(board_file_name(n)), patterned_board(n)) << n;
    EXPECT_EQ(fake_pc::console_output(), "");
}

// Sends the boards through the ten bare files and back. The pack must equal the working file byte
// for byte, including the 0xFF in board 0 and the zero in board 3.
TEST_F(BoardFiles, SaveExportPackGivesTheWorkingFileAgain) {
    std::string boards = patterned_boards();
    boards[5] = '\xFF';
    boards[777] = '\0';
    fill_store(boards);
    save_working_file();
    export_board_files();
    build_pack_file();
    EXPECT_EQ(read_file("ZOK.BED"), read_file("ZOK.BE2"));
    // Packing reads the board files through the scratch board, so board 9, at offset 1800, is what
    // remains there.
    EXPECT_EQ(scratch(), boards.substr(1800));
    EXPECT_EQ(fake_pc::console_output(), "");
}

struct working_file_case {
    const char* what;
    std::size_t size;
    // The size less the 50 header bytes, held between 0 and 2000: 1050 gives 1000, 20 gives 0 and
    // 2150 gives 2000.
    std::size_t loaded;  // how many bytes of the boards come from the file
};

void PrintTo(const working_file_case& c, std::ostream* os) { *os << c.what; }

class WorkingFileSizes : public FileTest,
                         public ::testing::WithParamInterface<working_file_case> {};

// The header is never looked at, and a short file fills only the front of the boards.
TEST_P(WorkingFileSizes, LoadTakesWhatTheFileSupplies) {
    // The '#' bytes in place of the header show that it is not checked. The 0x55 bytes past offset
    // 2050 would turn up in the store if the load read too far.
    std::string file = std::string(50, '#') + patterned_boards() + std::string(100, '\x55');
    file.resize(GetParam().size);
    write_file("ZOK.BE2", file);
    std::string before(2000, '\x77');
    fill_store(before);
    load_working_file();
    std::size_t n = GetParam().loaded;
    // Bytes the file does not supply keep the 0x77 put there before. With five_boards, boards 0 to
    // 4 come from the file and 5 to 9 stay as they were.
    EXPECT_EQ(store_boards(), patterned_boards().substr(0, n) + before.substr(n));
    EXPECT_EQ(fake_pc::console_output(), "");
    EXPECT_EQ(read_file("ZOK.BE2"), file);
}

INSTANTIATE_TEST_SUITE_P(BoardFiles, WorkingFileSizes,
                         ::testing::Values(working_file_case{"exact", 2050, 2000},
                                           working_file_case{"five_boards", 1050, 1000},
                                           working_file_case{"header_only", 50, 0},
                                           working_file_case{"inside_header", 20, 0},
                                           working_file_case{"longer", 2150, 2000}),
                         [](const auto& info) { return std::string(info.param.what); });

struct unreadable_case {
    const char* what;
    // Puts the obstacle in the current directory, so it has to run inside the test, after SetUp
    // has changed to the fresh directory.
    void (*make)();
};

void PrintTo(const unreadable_case& c, std::ostream* os) { *os << c.what; }

class UnreadableWorkingFile : public FileTest,
                              public ::testing::WithParamInterface<unreadable_case> {};

// There is something of that name, so a blank file must not take its place, nor the boards drawn
// since: every later save fails with the message as well.
TEST_P(UnreadableWorkingFile, ReportsAndIsNeverReplaced) {
    GetParam().make();
    // GTEST_SKIP inside make returns from that lambda alone, so the test body has to stop itself
    // here.
    if (IsSkipped()) return;
    // lstat describes the entry itself without opening it, which matters for the fifo. A file put
    // in its place would normally show another inode, even under the same name.
    struct stat before;
    ASSERT_EQ(::lstat("ZOK.BE2", &before), 0);
    fill_store(std::string(2000, '\x77'));
    ::alarm(20);  // an open that blocks ends the test instead of hanging it
    load_working_file();
    ::alarm(0);
    EXPECT_EQ(fake_pc::console_output(), message);
    EXPECT_EQ(store_boards(), std::string(2000, '\x77'));
    EXPECT_EQ(entries(), std::vector<std::string>{"ZOK.BE2"});
    struct stat after;
    ASSERT_EQ(::lstat("ZOK.BE2", &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_size, before.st_size);

    // New boards after the failed load: the saves below must still refuse, however much has been
    // drawn in the meantime.
    fill_store(patterned_boards());
    // Two saves, because the first refusal must not clear the state that causes it. The load has
    // already printed one message, so the total is two messages after the first save and three
    // after the second.
    for (int save = 1; save <= 2; ++save) {
        save_working_file();
        EXPECT_EQ(fake_pc::console_output().size(), (1 + save) * message.size()) << save;
    }
    EXPECT_EQ(entries(), std::vector<std::string>{"ZOK.BE2"});
    ASSERT_EQ(::lstat("ZOK.BE2", &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_size, before.st_size);
}

INSTANTIATE_TEST_SUITE_P(
    BoardFiles, UnreadableWorkingFile,
    ::testing::Values(unreadable_case{"directory", [] { ASSERT_EQ(::mkdir("ZOK.BE2", 0755), 0); }},
                      unreadable_case{"fifo", [] { ASSERT_EQ(::mkfifo("ZOK.BE2", 0644), 0); }},
                      unreadable_case{"no_read_permission",
                                      [] {
                                          // Rights are dropped before the file is written, so the
                                          // file belongs to the unprivileged user and the chmod
                                          // below is allowed.
                                          if (!run_unprivileged()) {
                                              GTEST_SKIP() << "cannot drop the superuser's rights";
                                          }
                                          write_file("ZOK.BE2", "kept");
                                          // Write permission without read permission: the load
                                          // cannot read the file, yet a save that simply opened it
                                          // for writing would succeed and destroy "kept".
                                          ASSERT_EQ(::chmod("ZOK.BE2", 0200), 0);
                                      }}),
    [](const auto& info) { return std::string(info.param.what); });

struct board_file_case {
    const char* what;
    std::size_t size;
};

void PrintTo(const board_file_case& c, std::ostream* os) { *os << c.what; }

class BoardFileSizes : public FileTest, public ::testing::WithParamInterface<board_file_case> {};

// Cells a short file lacks are empty; a long file gives its first 200 bytes.
TEST_P(BoardFileSizes, LoadBoardFileFillsTheScratchBoard) {
    // Board 4 follows board 3, so in the 300-byte case a reader that took more than 200 bytes or
    // took the wrong ones would show board 4's pattern.
    std::string file = patterned_board(3) + patterned_board(4);
    file.resize(GetParam().size);
    write_file(board_file_name(3), file);
    std::memset(board_store.scratch_board, 0x55, 200);
    load_board_file(3);
    // For size 120 this gives 120 bytes of board 3 and 80 zeros. An empty file gives a blank board
    // without a message, unlike a missing file, which leaves the scratch board alone and reports.
    std::string expected = file.substr(0, 200);
    expected.resize(200, '\0');
    EXPECT_EQ(scratch(), expected);
    EXPECT_EQ(fake_pc::console_output(), "");
}

INSTANTIATE_TEST_SUITE_P(BoardFiles, BoardFileSizes,
                         ::testing::Values(board_file_case{"exact", 200},
                                           board_file_case{"longer", 300},
                                           board_file_case{"shorter", 120},
                                           board_file_case{"empty", 0}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(BoardFiles, LoadBoardFileReadsTheFileOfThatNumber) {
    for (int n = 0; n < 10; ++n) write_file(board_file_name(n), patterned_board(n));
    load_board_file(7);
    EXPECT_EQ(scratch(), patterned_board(7));
}

TEST_F(BoardFiles, MissingBoardFileLeavesTheScratchBoard) {
    std::memset(board_store.scratch_board, 0x55, 200);
    load_board_file(2);
    EXPECT_EQ(scratch(), std::string(200, '\x55'));
    EXPECT_EQ(fake_pc::console_output(), message);
}

TEST_F(BoardFiles, ExportStopsAtTheBoardFileThatCannotBeWritten) {
    // A directory of that name makes the seventh write fail. The files before it are already
    // written and stay, while the ones after it must not be touched.
    ASSERT_EQ(::mkdir("ZOK6.BED", 0755), 0);
    write_file("ZOK7.BED", "old seven");
    fill_store(patterned_boards());
    export_board_files();
    EXPECT_EQ(fake_pc::console_output(), message);
    for (int n = 0; n < 6; ++n) EXPECT_EQ(read_file(board_file_name(n)), patterned_board(n)) << n;
    EXPECT_EQ(read_file("ZOK7.BED"), "old seven");
    EXPECT_FALSE(exists("ZOK8.BED"));
    EXPECT_FALSE(exists("ZOK9.BED"));
    EXPECT_EQ(entries().size(), 8u);  // ZOK0-7.BED, with ZOK6.BED still the directory
}

TEST_F(BoardFiles, PackWithAMissingBoardFileLeavesTheOldPack) {
    for (int n = 0; n < 10; ++n) {
        if (n != 4) write_file(board_file_name(n), patterned_board(n));
    }
    write_file("ZOK.BED", "old pack");
    build_pack_file();
    EXPECT_EQ(fake_pc::console_output(), message);
    EXPECT_EQ(read_file("ZOK.BED"), "old pack");
    // Boards 0 to 3 were read before the gap at 4, so the scratch board holds the last one that
    // could be read.
    EXPECT_EQ(scratch(), patterned_board(3));
    // Nine board files and the old pack, with no half-made file beside them.
    EXPECT_EQ(entries().size(), 10u);
}

TEST_F(BoardFiles, PackWithAMissingFirstBoardFileCreatesNoPack) {
    std::memset(board_store.scratch_board, 0x55, 200);
    build_pack_file();
    EXPECT_EQ(fake_pc::console_output(), message);
    EXPECT_FALSE(exists("ZOK.BED"));
    EXPECT_EQ(scratch(), std::string(200, '\x55'));
    EXPECT_TRUE(entries().empty());
}

// A short board file must not drag the previous board's tail into the pack.
TEST_F(BoardFiles, PackTakesShortAndLongBoardFilesAsWholeBoards) {
    std::string expected;
    for (int n = 0; n < 10; ++n) {
        std::string board = patterned_board(n);
        // The file gets the 50 or 221 bytes as they are. The resize after writing turns the same
        // string into the expected board, padding board 2 with 150 zeros and cutting board 5 back
        // to 200.
        if (n == 2) board.resize(50);
        if (n == 5) board += "tail beyond the board";
        write_file(board_file_name(n), board);
        board.resize(200, '\0');
        expected += board;
    }
    build_pack_file();
    EXPECT_EQ(read_file("ZOK.BED"), with_header(expected));
    EXPECT_EQ(fake_pc::console_output(), "");
}

TEST_F(BoardFiles, PackIsMadeFromTheBoardFilesNotFromMemory) {
    for (int n = 0; n < 10; ++n) write_file(board_file_name(n), patterned_board(n));
    // Memory holds other values than the files, so packing from the store would show up as 0x01
    // bytes.
    fill_store(std::string(2000, '\x01'));
    build_pack_file();
    EXPECT_EQ(read_file("ZOK.BED"), with_header(patterned_boards()));
}

TEST_F(BoardFiles, NewFileGetsTheUsualCreationMode) {
    // The mask is process-wide, so it is put back right after the call. Mode 0666 under mask 027
    // gives the 0640 expected below; a file left with the private 0600 of a mkstemp temporary
    // would fail.
    mode_t old_mask = ::umask(027);
    create_working_file();
    ::umask(old_mask);
    struct stat st;
    ASSERT_EQ(::stat("ZOK.BE2", &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// Runs an operation in a child process whose files may not grow past limit bytes; the child
// answers 0 when it printed the message exactly once.
int run_with_file_size_limit(void (*operation)(), rlim_t limit) {
    // The child inherits a copy of the store and the current directory, so it works on the boards
    // and files the test prepared. The limit and its changes to memory end with it; the parent
    // sees just the files and the exit status.
    pid_t pid = ::fork();
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // Setting the hard limit too cannot be undone without privilege, one more reason to do
        // this in a child. With SIGXFSZ ignored, a write past the limit returns an error instead
        // of killing the process.
        struct rlimit rl = {limit, limit};
        if (::setrlimit(RLIMIT_FSIZE, &rl) != 0) ::_exit(3);
        operation();
        ::_exit(fake_pc::console_output() == message ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // 1 means the console output was not exactly one message, 3 that the limit could not be set,
    // and 100 plus the signal number that the child was killed, such as 109 for signal 9.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

struct write_failure_case {
    const char* what;
    void (*operation)();
    // Must be smaller than the file the operation writes, so that writing starts and then fails:
    // 1000 against 2050 bytes, or 100 against a 200-byte board file.
    rlim_t limit;
};

void PrintTo(const write_failure_case& c, std::ostream* os) { *os << c.what; }

class WriteFailure : public FileTest, public ::testing::WithParamInterface<write_failure_case> {};

// Every file as it was before, byte for byte, and no temporary file beside them.
TEST_P(WriteFailure, LeavesEveryFileAsItWas) {
    write_file("ZOK.BE2", with_header(patterned_boards()));
    write_file("ZOK.BED", "old pack");
    // All ten files exist, so the pack gets past its reading and fails in the writing. The
    // reversed order makes them differ from the boards in ZOK.BE2.
    for (int n = 0; n < 10; ++n) write_file(board_file_name(n), patterned_board(9 - n));
    std::vector<std::string> names = entries();
    std::vector<std::string> contents;
    for (const std::string& name : names) contents.push_back(read_file(name));
    // Differs from the boards in the files, so a save or export that replaced one of them would
    // change its contents.
    fill_store(std::string(2000, '\x03'));

    EXPECT_EQ(run_with_file_size_limit(GetParam().operation, GetParam().limit), 0);
    EXPECT_EQ(entries(), names);
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(read_file(names[i]), contents[i]) << names[i];
    }
}

INSTANTIATE_TEST_SUITE_P(BoardFiles, WriteFailure,
                         ::testing::Values(write_failure_case{"save", save_working_file, 1000},
                                           write_failure_case{"export", export_board_files, 100},
                                           write_failure_case{"pack", build_pack_file, 1000},
                                           write_failure_case{"create", create_working_file, 1000}),
                         [](const auto& info) { return std::string(info.param.what); });

// Here no earlier file exists: the blank working file of 2050 bytes cannot be completed under the
// limit, and no part of it may remain. The 0 from the child confirms the single message.
TEST_F(BoardFiles, FailedFirstStartLeavesNoFileAndOneMessage) {
    EXPECT_EQ(run_with_file_size_limit(load_working_file, 1000), 0);
    EXPECT_TRUE(entries().empty());
}

}  // namespace
