// Where a failure shows: the one message, written at the hardware cursor, which stands on the
// editing position, and left there until something draws over it. A working file that could not
// be read at the start is never saved over.
#include <sys/stat.h>

#include <string>
#include <vector>

#include "tests/e2e/editor_test.h"
#include "tests/e2e/fault_shim_environment.h"
#include "tests/support/key_bytes.h"

namespace {

using namespace editor_screen;

class FailureMessage : public EditorTest {};

TEST_F(FailureMessage, ExportBlockedByDirectoryPrintsAtEditingPositionAndStays) {
    ASSERT_EQ(mkdir(dir_.file("ZOK3.BED").c_str(), 0755), 0);
    ASSERT_TRUE(start());
    for (const char* key :
         {key_bytes::down, key_bytes::down, key_bytes::down, key_bytes::right, key_bytes::right})
        session().type(key);
    ASSERT_TRUE(shows(10, 22, "X:13( 2) Y: 5( 3)"));
    ASSERT_TRUE(cursor_at(13, 5));

    session().type(key_bytes::f8);
    ASSERT_TRUE(shows(13, 5, failure_message));
    // The console leaves the cursor behind the message's last character.
    EXPECT_TRUE(cursor_at(13 + 41, 5));
    for (int x = 13; x <= field_right; ++x)
        EXPECT_EQ(shown_attribute(screen().cell(x, 5)), editor_attribute) << x;

    // Board files 0 to 2 written, the directory left alone, nothing written after it.
    EXPECT_TRUE(file_sized("ZOK2.BED", 200));
    struct stat info;
    ASSERT_EQ(stat(dir_.file("ZOK3.BED").c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(dir_.names(), (std::vector<std::string>{"ZOK.BE2", "ZOK0.BED", "ZOK1.BED", "ZOK2.BED",
                                                      "ZOK3.BED"}));

    // A move puts the cursor back on the editing position; the message is not wiped.
    session().type(key_bytes::right);
    ASSERT_TRUE(shows(10, 22, "X:14( 3) Y: 5( 3)"));
    EXPECT_TRUE(cursor_at(14, 5));
    session().settle();
    EXPECT_EQ(screen().text(13, 5, 41), failure_message);
    EXPECT_EQ(screen().dump().find(failure_message), screen().dump().rfind(failure_message))
        << "printed more than once:\n"
        << screen().dump();

    // Redrawing the board covers the message's part over the field; the rest of it stays.
    session().type(key_bytes::f3);
    session().type("0");
    ASSERT_TRUE(shows(13, 5, std::string(field_right - 13 + 1, ' ')));
    EXPECT_TRUE(field_shown(screen())) << screen().dump();
    EXPECT_EQ(screen().text(field_right + 1, 5, 33), "ation is failed! Check your disk!");
}

struct unread_case {
    const char* what;
    const char* calls;   // what fails on the directory's files, all the time
    const char* effect;  // and how
};

void PrintTo(const unread_case& c, std::ostream* os) { *os << c.what; }

class UnreadWorkingFile : public EditorTest, public ::testing::WithParamInterface<unread_case> {};

// The message at the start, the field empty; an edit and F2 then fail as well, and the file the
// editor never read keeps its content.
TEST_P(UnreadWorkingFile, EveryF2FailsAndTheFileStays) {
    const std::string old = std::string(editor_files::header) + '\x1A' + std::string(2000, '\x07');
    dir_.write("ZOK.BE2", old);
    SessionOptions options;
    options.environment =
        fault_shim_environment(dir_.path(), GetParam().calls, GetParam().effect);
    ASSERT_TRUE(start(options));
    // Printed where the cursor stood before the field was drawn.
    ASSERT_TRUE(shows(0, 0, failure_message));
    EXPECT_EQ(cells_unlike(screen(), std::string(200, '\0')), "") << screen().dump();

    session().type(key_bytes::down);
    session().type(key_bytes::enter);
    session().type(key_bytes::f2);
    ASSERT_TRUE(shows(11, 3, failure_message));
    std::string now;
    EXPECT_TRUE(dir_.read("ZOK.BE2", &now));
    EXPECT_TRUE(now == old) << "replaced by " << now.size() << " bytes";
    EXPECT_EQ(dir_.names(), std::vector<std::string>{"ZOK.BE2"});
    session().type(key_bytes::alt_x);
    EXPECT_TRUE(exits_normally());
}

INSTANTIATE_TEST_SUITE_P(
    FailureMessage, UnreadWorkingFile,
    ::testing::Values(unread_case{"read_error", "read", "FAULT_ERRNO=EIO"},
                      unread_case{"refused_open", "open", "FAULT_ERRNO=EACCES"}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
