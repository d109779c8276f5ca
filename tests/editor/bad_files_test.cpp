// Odd things in the directory under the board files' names: files of every awkward size, things
// that are no regular file (never read, written into or waited on: a failure with the message),
// links that are followed and kept, permission bits, set-id bits, owners and hard links that
// survive a replacement.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "tests/editor/file_fixture.h"

using namespace file_fixture;

namespace {

void fill_store(const std::string& boards) { std::memcpy(board_store.boards, boards.data(), 2000); }

unsigned mode_of(const std::string& name) {
    struct stat st;
    return ::stat(name.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

std::string link_text(const std::string& name) {
    char text[256] = {};
    return ::readlink(name.c_str(), text, sizeof text - 1) > 0 ? text : "";
}

void write_board_files() {
    for (int n = 0; n < 10; ++n) write_file(board_file_name(n), patterned_board(n));
}

// ---- working files of every size ----------------------------------------------------------------

class WorkingFileOfSize : public FileTest, public ::testing::WithParamInterface<std::size_t> {};

// Only what lies from offset 50 to 2049 is taken; a save then writes the 2050 bytes afresh, so
// nothing of an overlong file survives behind them.
TEST_P(WorkingFileOfSize, LoadsWhatItSuppliesAndSavesWhole) {
    const std::size_t size = GetParam();
    std::string file(size, '\0');
    for (std::size_t i = 0; i < size; ++i) file[i] = static_cast<char>(0xFF - i % 7);
    write_file("ZOK.BE2", file);
    const std::string before(2000, '\x42');
    fill_store(before);

    load_working_file();
    const std::size_t supplied = size <= 50 ? 0 : std::min<std::size_t>(size - 50, 2000);
    EXPECT_EQ(store_boards(),
              file.substr(size < 50 ? size : 50, supplied) + before.substr(supplied));
    EXPECT_EQ(fake_pc::console_output(), "");

    save_working_file();
    EXPECT_EQ(read_file("ZOK.BE2"), with_header(store_boards()));
    EXPECT_EQ(entries(), std::vector<std::string>{"ZOK.BE2"});
}

INSTANTIATE_TEST_SUITE_P(BadFiles, WorkingFileOfSize,
                         ::testing::Values(0, 1, 49, 50, 1049, 2049, 2050, 2051, 1u << 20),
                         [](const auto& info) { return "bytes_" + std::to_string(info.param); });

// Cell bytes no editing makes (0xFF) pass through a load, a save, an export and a pack unchanged.
TEST_F(FileTest, CellBytesFFPassThroughEveryOperation) {
    const std::string file = with_header(std::string(2000, '\xFF'));
    write_file("ZOK.BE2", file);
    load_working_file();
    save_working_file();
    EXPECT_EQ(read_file("ZOK.BE2"), file);
    export_board_files();
    for (int n = 0; n < 10; ++n) EXPECT_EQ(read_file(board_file_name(n)), std::string(200, '\xFF'));
    build_pack_file();
    EXPECT_EQ(read_file("ZOK.BED"), file);
    load_board_file(6);
    EXPECT_EQ(scratch(), std::string(200, '\xFF'));
    EXPECT_EQ(fake_pc::console_output(), "");
}

// ---- things that are no regular file ------------------------------------------------------------

struct odd_kind {
    const char* what;
    bool (*make)(const std::string& name);  // false: cannot be made here
    const char* link;                       // what a link points to, or nothing
};

struct operation {
    const char* what;
    const char* name;  // the name the odd thing takes
    void (*run)();
};

void PrintTo(const odd_kind& k, std::ostream* os) { *os << k.what; }
void PrintTo(const operation& o, std::ostream* os) { *os << o.what; }

// Device nodes are made in the test's own directory, never taken from /dev: a faulty
// replacement through a link must not be able to hit the machine's own devices.
bool make_device(const char* path, unsigned minor) {
    return ::mknod(path, S_IFCHR | 0666, makedev(1, minor)) == 0;  // as /dev/null, /dev/zero
}

bool link_to_device(const std::string& name, unsigned minor) {
    return ::mkdir("devices", 0755) == 0 && make_device("devices/node", minor) &&
           ::symlink("devices/node", name.c_str()) == 0;
}

// Making a device node needs the privilege to; without it those cases are skipped.
const odd_kind odd_kinds[] = {
    {"fifo", [](const std::string& n) { return ::mkfifo(n.c_str(), 0666) == 0; }, ""},
    {"directory", [](const std::string& n) { return ::mkdir(n.c_str(), 0755) == 0; }, ""},
    {"device", [](const std::string& n) { return make_device(n.c_str(), 3); }, ""},
    {"link_to_null_device", [](const std::string& n) { return link_to_device(n, 3); },
     "devices/node"},
    {"link_to_zero_device", [](const std::string& n) { return link_to_device(n, 5); },
     "devices/node"},
};

const operation operations[] = {
    {"load", "ZOK.BE2", load_working_file},     {"create", "ZOK.BE2", create_working_file},
    {"save", "ZOK.BE2", save_working_file},     {"view", "ZOK3.BED", [] { load_board_file(3); }},
    {"export", "ZOK5.BED", export_board_files}, {"pack_into", "ZOK.BED", build_pack_file},
    {"pack_from", "ZOK5.BED", build_pack_file},
};

class NotARegularFile : public FileTest,
                        public ::testing::WithParamInterface<std::tuple<odd_kind, operation>> {};

TEST_P(NotARegularFile, IsAFailureWithTheMessageAndStaysAsItWas) {
    const odd_kind& kind = std::get<0>(GetParam());
    const operation& op = std::get<1>(GetParam());
    const std::string name = op.name;
    if (name == "ZOK5.BED" || name == "ZOK.BED") {
        write_board_files();
        ::unlink(name.c_str());
    }
    if (!kind.make(name)) GTEST_SKIP() << "cannot make a " << kind.what << " here";
    struct stat before;
    ASSERT_EQ(::lstat(name.c_str(), &before), 0);
    // Anything written into a fifo would wait here, where a reader is open.
    int reader = S_ISFIFO(before.st_mode) ? ::open(name.c_str(), O_RDONLY | O_NONBLOCK) : -1;
    std::vector<std::string> names_before = entries();
    fill_store(patterned_boards());
    std::memset(board_store.scratch_board, 0x55, 200);

    ::alarm(20);  // an open or a write that blocks ends the test instead of hanging it
    op.run();
    ::alarm(0);

    EXPECT_EQ(fake_pc::console_output(), message);
    struct stat after;
    ASSERT_EQ(::lstat(name.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "replaced";
    EXPECT_EQ(after.st_mode, before.st_mode);
    if (reader >= 0) {
        char byte;
        EXPECT_LE(::read(reader, &byte, 1), 0) << "written into the fifo";
        ::close(reader);
    }
    if (S_ISLNK(before.st_mode)) {
        EXPECT_EQ(link_text(name), kind.link);
        struct stat node;
        EXPECT_TRUE(::lstat(kind.link, &node) == 0 && S_ISCHR(node.st_mode)) << "replaced";
    }
    EXPECT_EQ(store_boards(), patterned_boards()) << "the boards in memory changed";
    const bool pack_from = std::string(op.what) == "pack_from";
    // Building the pack reads the board files before the odd one into the scratch board.
    EXPECT_EQ(scratch(), pack_from ? patterned_board(4) : std::string(200, '\x55'));
    if (op.run == export_board_files) {
        for (int n = 0; n < 5; ++n) EXPECT_EQ(read_file(board_file_name(n)), patterned_board(n));
    }
    std::vector<std::string> names_after = entries();
    if (pack_from && exists("ZOK.BED")) {
        // A pack cut short at the board file that could not be read: what was gathered.
        EXPECT_EQ(read_file("ZOK.BED"), with_header(patterned_boards().substr(0, 1000)));
        names_after.erase(std::find(names_after.begin(), names_after.end(), "ZOK.BED"));
    }
    EXPECT_EQ(names_after, names_before) << "a file was made or left";
}

INSTANTIATE_TEST_SUITE_P(BadFiles, NotARegularFile,
                         ::testing::Combine(::testing::ValuesIn(odd_kinds),
                                            ::testing::ValuesIn(operations)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).what) + "_" +
                                    std::get<1>(info.param).what;
                         });

// ---- links and permission bits through every replacement ---------------------------------------

struct replacement {
    const char* what;
    const char* name;
    void (*run)();
    std::string (*expected)();  // the new content
};

void PrintTo(const replacement& r, std::ostream* os) { *os << r.what; }

const replacement replacements[] = {
    {"save", "ZOK.BE2", save_working_file, [] { return with_header(patterned_boards()); }},
    {"create", "ZOK.BE2", create_working_file, [] { return with_header(std::string(2000, '\0')); }},
    {"export", "ZOK4.BED", export_board_files, [] { return patterned_board(4); }},
    {"pack", "ZOK.BED", build_pack_file, [] { return with_header(patterned_boards()); }},
};

class Replacing : public FileTest,
                  public ::testing::WithParamInterface<std::tuple<replacement, bool>> {
  protected:
    void SetUp() override {
        FileTest::SetUp();
        write_board_files();
        fill_store(patterned_boards());
    }
};

// Through a link the target gets the new content in its own directory and keeps its bits; the
// link stays as it was. Without one the file itself keeps its bits.
TEST_P(Replacing, KeepsPermissionBitsAndLinks) {
    const replacement& r = std::get<0>(GetParam());
    const bool through_link = std::get<1>(GetParam());
    const std::string target = through_link ? "keep/target" : r.name;
    if (through_link) {
        ASSERT_EQ(::mkdir("keep", 0755), 0);
        ::unlink(r.name);
        ASSERT_EQ(::symlink("keep/target", r.name), 0);
    }
    write_file(target, "old content");
    ASSERT_EQ(::chmod(target.c_str(), 0604), 0);
    std::vector<std::string> names_before = entries();

    r.run();
    EXPECT_EQ(fake_pc::console_output(), "");
    EXPECT_EQ(read_file(target), r.expected());
    EXPECT_EQ(mode_of(target), 0604u);
    EXPECT_EQ(entries(), names_before);
    if (through_link) {
        EXPECT_EQ(link_text(r.name), "keep/target");
        std::vector<std::string> kept;
        for (const auto& e : std::filesystem::directory_iterator("keep")) {
            kept.push_back(e.path().filename().string());
        }
        EXPECT_EQ(kept, std::vector<std::string>{"target"}) << "a temporary file was left";
    }
}

INSTANTIATE_TEST_SUITE_P(BadFiles, Replacing,
                         ::testing::Combine(::testing::ValuesIn(replacements), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).what) +
                                    (std::get<1>(info.param) ? "_through_link" : "_itself");
                         });

// ---- what else a replaced file keeps: set-id bits, its owner, its other links ----------------

struct keeping {
    const char* what;
    unsigned mode;
    bool others_file;   // owned by another user than the one saving it
    bool as_superuser;  // saved by the superuser, else by an ordinary user
    bool linked;        // with a second hard link, so written in place
};

void PrintTo(const keeping& k, std::ostream* os) { *os << k.what; }

const keeping keepings[] = {
    // The kernel clears these bits when an ordinary user writes the file after they were set.
    {"set_user_id", 04755, false, false, false},
    {"set_group_id", 02770, false, false, false},
    {"both_set_id_bits", 06775, false, false, false},
    // Written in place, the file has them cleared by the kernel as well, and set again.
    {"set_user_id_hard_linked", 04755, false, false, true},
    {"set_group_id_hard_linked", 02770, false, false, true},
    // Only the superuser may give the new file away; an ordinary user has the file written over.
    {"anothers_file_by_the_superuser", 02750, true, true, false},
    {"anothers_file_by_a_user", 0666, true, false, false},
};

class Keeping : public FileTest,
                public ::testing::WithParamInterface<std::tuple<keeping, replacement>> {};

TEST_P(Keeping, ModeOwnerAndGroup) {
    const keeping& k = std::get<0>(GetParam());
    const replacement& r = std::get<1>(GetParam());
    if ((k.others_file || k.as_superuser) && ::geteuid() != 0) GTEST_SKIP() << "not the superuser";
    const uid_t nobody = 65534;
    if (k.others_file) {
        write_file(r.name, "old content");
        if (k.as_superuser) {
            ASSERT_EQ(::chown(r.name, nobody, nobody), 0);
        }
        ASSERT_EQ(::chmod(r.name, k.mode), 0);
    }
    if (!k.as_superuser) {
        ASSERT_TRUE(run_unprivileged());
    }
    // The other files the operation reads or writes belong to the one saving.
    for (int n = 0; n < 10; ++n) {
        if (board_file_name(n) != r.name) write_file(board_file_name(n), patterned_board(n));
    }
    if (!k.others_file) {
        write_file(r.name, "old content");
        ASSERT_EQ(::chmod(r.name, k.mode), 0);
    }
    if (k.linked) {
        ASSERT_EQ(::mkdir("game", 0755), 0);
        ASSERT_EQ(::link(r.name, "game/linked"), 0);
    }
    fill_store(patterned_boards());
    struct stat before;
    ASSERT_EQ(::stat(r.name, &before), 0);
    ASSERT_EQ(before.st_mode & 07777, k.mode);
    std::vector<std::string> names_before = entries();

    r.run();
    EXPECT_EQ(fake_pc::console_output(), "");
    EXPECT_EQ(read_file(r.name), r.expected());
    struct stat after;
    ASSERT_EQ(::stat(r.name, &after), 0);
    EXPECT_EQ(after.st_mode & 07777, k.mode) << std::oct << (after.st_mode & 07777);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    if ((k.others_file && !k.as_superuser) || k.linked) {
        EXPECT_EQ(after.st_ino, before.st_ino) << "replaced";
    }
    EXPECT_EQ(entries(), names_before);
}

class OthersSetIdFile : public FileTest, public ::testing::WithParamInterface<replacement> {};

// Written in place by an ordinary user, another user's file would lose its set-id bits for good
// (only its owner may set them again): the save fails with the message, and nothing is touched.
TEST_P(OthersSetIdFile, IsLeftAloneByAUser) {
    const replacement& r = GetParam();
    if (::geteuid() != 0) GTEST_SKIP() << "not the superuser";
    write_file(r.name, "old content");
    ASSERT_EQ(::chmod(r.name, 04666), 0);
    ASSERT_TRUE(run_unprivileged());
    for (int n = 0; n < 10; ++n) {
        if (board_file_name(n) != r.name) write_file(board_file_name(n), patterned_board(n));
    }
    fill_store(patterned_boards());
    struct stat before;
    ASSERT_EQ(::stat(r.name, &before), 0);
    std::vector<std::string> names_before = entries();

    r.run();
    EXPECT_EQ(fake_pc::console_output(), message);
    EXPECT_EQ(read_file(r.name), "old content");
    struct stat after;
    ASSERT_EQ(::stat(r.name, &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(entries(), names_before);
}

INSTANTIATE_TEST_SUITE_P(BadFiles, OthersSetIdFile, ::testing::ValuesIn(replacements),
                         [](const auto& info) { return std::string(info.param.what); });

INSTANTIATE_TEST_SUITE_P(BadFiles, Keeping,
                         ::testing::Combine(::testing::ValuesIn(keepings),
                                            ::testing::ValuesIn(replacements)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).what) + "_" +
                                    std::get<1>(info.param).what;
                         });

class HardLinked : public FileTest, public ::testing::WithParamInterface<replacement> {};

// A file with another link (a game directory linking the pack from elsewhere) is written in place:
// every link holds the new content.
TEST_P(HardLinked, EveryLinkGetsTheNewContent) {
    const replacement& r = GetParam();
    write_board_files();
    fill_store(patterned_boards());
    ::unlink(r.name);
    ASSERT_EQ(::mkdir("game", 0755), 0);
    write_file("game/linked", "old content");
    ASSERT_EQ(::link("game/linked", r.name), 0);
    struct stat before;
    ASSERT_EQ(::stat(r.name, &before), 0);
    std::vector<std::string> names_before = entries();

    r.run();
    EXPECT_EQ(fake_pc::console_output(), "");
    EXPECT_EQ(read_file(r.name), r.expected());
    EXPECT_EQ(read_file("game/linked"), r.expected());
    struct stat after;
    ASSERT_EQ(::stat(r.name, &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);
    EXPECT_EQ(entries(), names_before);
}

INSTANTIATE_TEST_SUITE_P(BadFiles, HardLinked, ::testing::ValuesIn(replacements),
                         [](const auto& info) { return std::string(info.param.what); });

class DanglingLink : public FileTest, public ::testing::WithParamInterface<replacement> {};

// A link whose target is missing counts as a missing file: what is written goes to the target,
// and the link stays.
TEST_P(DanglingLink, GetsItsTargetCreated) {
    const replacement& r = GetParam();
    write_board_files();
    fill_store(patterned_boards());
    ::unlink(r.name);
    ASSERT_EQ(::symlink("made", r.name), 0);
    r.run();
    EXPECT_EQ(fake_pc::console_output(), "");
    EXPECT_EQ(link_text(r.name), "made");
    EXPECT_EQ(read_file("made"), r.expected());
}

INSTANTIATE_TEST_SUITE_P(BadFiles, DanglingLink, ::testing::ValuesIn(replacements),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(FileTest, FirstStartThroughADanglingLinkCreatesTheTarget) {
    ASSERT_EQ(::symlink("made", "ZOK.BE2"), 0);
    load_working_file();
    EXPECT_EQ(link_text("ZOK.BE2"), "made");
    EXPECT_EQ(read_file("made"), with_header(std::string(2000, '\0')));
    EXPECT_EQ(entries(), (std::vector<std::string>{"ZOK.BE2", "made"}));
}

}  // namespace
