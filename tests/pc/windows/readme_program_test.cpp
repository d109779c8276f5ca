// The program that docs/windows.md builds with the installed toolkit for mingw-w64 runs in a
// console under Wine: its window and field, the name typed, the greeting, and a clean end.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/pc/windows/windows_run.h"

namespace {

using namespace windows_run;

TEST(ReadmeProgramOnWindows, GreetsTheNameTyped) {
    const std::string dir = plan_directory("readme_program");
    const console_dump d = read_dump(dir + "/hello.dump");
    ASSERT_TRUE(d.read) << "the harness saved no screen";
    EXPECT_EQ(d.text(24, 7, 10), "Your name:");
    EXPECT_EQ(d.text(24, 9, 3), readme_name);
    const std::string greeting = readme_greeting;
    EXPECT_EQ(d.text(24, 11, static_cast<int>(greeting.size())), greeting);
    // Bright yellow on blue, as the program prints it.
    EXPECT_EQ(d.attributes[11 * 80 + 24], 0x1E);
    std::ifstream status(dir + "/hello.status");
    int code = -1;
    status >> code;
    EXPECT_EQ(code, 0);
}

}  // namespace
