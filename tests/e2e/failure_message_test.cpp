// Where a failure shows: the one message, written at the hardware cursor, which stands on the
// editing position, and left there until something draws over it.
#include <sys/stat.h>

#include <string>
#include <vector>

#include "tests/e2e/editor_test.h"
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

}  // namespace
