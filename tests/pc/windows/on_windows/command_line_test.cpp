// The programs' command line on Windows, run under Wine: the same answers as on Linux, and the
// directory argument made the current directory.
#include "pc/command_line.h"

#include <cstdio>

#include "windows_scratch.h"

using namespace windows_scratch;

namespace {

using CommandLine = ScratchTest;

// Calls pc_command_line within the test process, capturing both output streams, and checks the
// status, the messages and the change of current directory. A mistake in the arguments gives 2, a
// directory that cannot be entered gives 1.
const program_about about = {"zokedit", ZOKEDIT_VERSION, "Edits the boards.", true};

int run(std::vector<std::string> arguments, std::string* out = nullptr,
        std::string* err = nullptr) {
    // The program's name goes in as argv[0], so callers pass only what follows it.
    arguments.insert(arguments.begin(), "zokedit");
    std::vector<char*> argv;
    // The pointers reach into the strings of arguments, which must not change until the call is
    // over.
    for (std::string& a : arguments) argv.push_back(&a[0]);
    // The closing null that argv has by convention; argc does not count it.
    argv.push_back(nullptr);
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    int status = pc_command_line(static_cast<int>(arguments.size()), argv.data(), about);
    std::fflush(stdout);
    std::string printed = ::testing::internal::GetCapturedStdout();
    std::string said = ::testing::internal::GetCapturedStderr();
    if (out) *out = printed;
    if (err) *err = said;
    return status;
}

TEST_F(CommandLine, QuestionsAreAnsweredAndMistakesEndWithStatusTwo) {
    std::string out, err;
    EXPECT_EQ(run({"--version"}, &out), 0);
    EXPECT_EQ(out, "zokedit " ZOKEDIT_VERSION "\n");
    EXPECT_EQ(run({"--help"}, &out), 0);
    EXPECT_EQ(out.rfind("usage: zokedit [-h | --help] [--version] [DIRECTORY]\n", 0), 0u) << out;
    EXPECT_EQ(run({"--bogus"}, &out, &err), 2);
    EXPECT_EQ(err,
              "zokedit: unknown option '--bogus'; usage: zokedit [-h | --help] [--version] "
              "[DIRECTORY]\n");
    EXPECT_EQ(run({".", "second"}, &out, &err), 2);
    EXPECT_EQ(err.rfind("zokedit: unexpected argument 'second'; ", 0), 0u) << err;
    // run replaces out on each call, so this is about the last mistake alone: its message went to
    // standard error only.
    EXPECT_TRUE(out.empty());
}

TEST_F(CommandLine, TheDirectoryBecomesTheCurrentOne) {
    ASSERT_TRUE(CreateDirectoryW(L"Game", nullptr));
    write_file("Game\\inside", "the game's");
    write_file("file", "x");
    std::string err;
    EXPECT_EQ(run({"missing"}, nullptr, &err), 1);
    EXPECT_EQ(err, "zokedit: missing: No such file or directory\n");
    EXPECT_EQ(run({"file"}, nullptr, &err), 1);
    EXPECT_EQ(err, "zokedit: file: Not a directory\n");
    // Has to come after the failing calls: it changes the current directory, against which "file"
    // is looked up. The bare name "inside" then finds Game\inside.
    EXPECT_EQ(run({"GAME"}), pc_command_line_go_on);  // the name in any case
    EXPECT_EQ(read_file("inside"), "the game's");
}

}  // namespace
