// The programs' command line on Linux: --help and --version answer on standard output, anything
// not understood is refused in one line on standard error with status 2, a directory that cannot
// be entered is named with the reason (status 1), and in none of these cases is a file touched
// or the terminal written to. A directory argument edits the files there.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/e2e/detached_run.h"
#include "tests/e2e/editor_test.h"
#include "tests/e2e/pty_session.h"
#include "tests/scratch_dir.h"
#include "tests/support/key_bytes.h"
#include "tests/support/text_lines.h"

#ifndef ZOKEDIT_VERSION
#error "ZOKEDIT_VERSION is the version the programs answer"
#endif

namespace {

enum class answer { usage_help, version, refused, named_error };

struct command_case {
    const char* program;  // "zokedit" or "zokdemo"
    std::vector<std::string> arguments;
    int status;
    answer expected;
    const char* named;  // what the one line on standard error must hold, if anything
};

// The scratch directory holds a directory "boards" and a file "notes" for the cases that name one.
const command_case cases[] = {
    {"zokedit", {"--help"}, 0, answer::usage_help, ""},
    {"zokedit", {"-h"}, 0, answer::usage_help, ""},
    {"zokedit", {"boards", "--help"}, 0, answer::usage_help, ""},
    {"zokedit", {"--version"}, 0, answer::version, ""},
    {"zokdemo", {"--help"}, 0, answer::usage_help, ""},
    {"zokdemo", {"-h"}, 0, answer::usage_help, ""},
    {"zokdemo", {"--version"}, 0, answer::version, ""},
    {"zokedit", {"--bogus"}, 2, answer::refused, "'--bogus'"},
    {"zokedit", {"-v"}, 2, answer::refused, "'-v'"},
    {"zokedit", {"--help=x"}, 2, answer::refused, "'--help=x'"},
    {"zokedit", {"boards", "boards"}, 2, answer::refused, "unexpected argument 'boards'"},
    {"zokedit", {"--bogus", "--help"}, 2, answer::refused, "'--bogus'"},
    {"zokdemo", {"boards"}, 2, answer::refused, "unexpected argument 'boards'"},
    {"zokdemo", {"--versions"}, 2, answer::refused, "'--versions'"},
    {"zokedit", {"missing"}, 1, answer::named_error, "missing: No such file or directory"},
    {"zokedit", {"notes"}, 1, answer::named_error, "notes: Not a directory"},
    {"zokedit", {"--", "--help"}, 1, answer::named_error, "--help: No such file or directory"},
};

std::string binary(const command_case& c) {
    return std::string(c.program) == "zokdemo" ? DEMO_BINARY : ZOKEDIT_BINARY;
}

// What standard output must hold, and whether standard error must be empty.
void expect_answer(const command_case& c, const std::string& out, const std::string& err) {
    const std::string usage = std::string("usage: ") + c.program + " [-h | --help] [--version]";
    switch (c.expected) {
    case answer::usage_help:
        EXPECT_EQ(out.rfind(usage, 0), 0u) << out;
        EXPECT_NE(out.find("--version"), std::string::npos) << out;
        EXPECT_EQ(lines_wider_than(out, 79), "");
        EXPECT_EQ(err, "");
        break;
    case answer::version:
        EXPECT_EQ(out, std::string(c.program) + " " + ZOKEDIT_VERSION + "\n");
        EXPECT_EQ(err, "");
        break;
    case answer::refused:
        EXPECT_EQ(out, "");
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find(usage), std::string::npos) << err;
        EXPECT_NE(err.find(c.named), std::string::npos) << err;
        break;
    case answer::named_error:
        EXPECT_EQ(out, "");
        EXPECT_EQ(err, std::string(c.program) + ": " + c.named + "\n");
        break;
    }
}

class CommandLine : public ::testing::TestWithParam<command_case> {
  protected:
    void SetUp() override {
        ASSERT_FALSE(dir_.path().empty());
        ASSERT_EQ(mkdir(dir_.file("boards").c_str(), 0755), 0);
        std::ofstream(dir_.file("notes")) << "not a directory";
    }
    // The directory as the case left it: nothing added, nothing changed.
    void expect_untouched() {
        EXPECT_EQ(dir_.names(), (std::vector<std::string>{"boards", "notes"}));
        std::string notes;
        EXPECT_TRUE(dir_.read("notes", &notes));
        EXPECT_EQ(notes, "not a directory");
        EXPECT_TRUE(std::filesystem::is_empty(dir_.file("boards")));
    }
    ScratchDir dir_;
};

// Through pipes, standard output and standard error apart.
TEST_P(CommandLine, AnswersThroughPipes) {
    const command_case& c = GetParam();
    std::vector<std::string> argv{binary(c)};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    DetachedRun run = run_detached(dir_.path(), std::chrono::milliseconds(5000), argv);
    ASSERT_TRUE(run.ended);
    ASSERT_TRUE(WIFEXITED(run.status)) << run.status;
    EXPECT_EQ(WEXITSTATUS(run.status), c.status);
    expect_answer(c, run.out, run.err);
    expect_untouched();
}

// On a terminal: the same words, and not a byte of the terminal's own (no question asked, no
// mode set), since the PC never started.
TEST_P(CommandLine, AnswersOnATerminalWithoutTouchingIt) {
    const command_case& c = GetParam();
    SessionOptions options;
    options.program = binary(c);
    options.arguments = c.arguments;
    PtySession session(dir_.path(), options);
    ASSERT_TRUE(session.started());
    ASSERT_TRUE(session.wait_exit());
    ASSERT_TRUE(WIFEXITED(session.status())) << session.status();
    EXPECT_EQ(WEXITSTATUS(session.status()), c.status);
    std::string shown = session.output();
    EXPECT_EQ(shown.find('\x1b'), std::string::npos) << shown;
    shown.erase(std::remove(shown.begin(), shown.end(), '\r'), shown.end());
    // Only one of the two streams has anything to say.
    bool on_error = c.expected == answer::refused || c.expected == answer::named_error;
    expect_answer(c, on_error ? "" : shown, on_error ? shown : "");
    expect_untouched();
}

INSTANTIATE_TEST_SUITE_P(Cases, CommandLine, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<command_case>& info) {
                             return std::string(info.param.program) + "_" +
                                    std::to_string(info.index);
                         });

// zokedit DIRECTORY works on the files there, as if started in it: the blank working file is
// made there, F2 saves there, and the directory it was started in stays as it was.
class DirectoryArgument : public EditorTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DirectoryArgument, EditsTheFilesThere) {
    const std::string name = GetParam();
    ASSERT_EQ(mkdir(dir_.file(name).c_str(), 0755), 0);
    SessionOptions options;
    options.arguments = {"--", name};
    if (name[0] != '-') options.arguments.erase(options.arguments.begin());
    ASSERT_TRUE(start(options));
    session().type(key_bytes::enter);
    session().type(key_bytes::f2);
    std::string expected = editor_files::blank_working_file();
    expected[editor_files::cell_offset(0, 0, 0)] = 1;
    EXPECT_TRUE(session().wait_for([&](const TerminalScreen&) {
        std::string bytes;
        std::ifstream in(dir_.file(name) + "/ZOK.BE2", std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return bytes == expected;
    }));
    session().type(key_bytes::alt_x);
    EXPECT_TRUE(exits_normally());
    EXPECT_EQ(dir_.names(), std::vector<std::string>{name});
}

INSTANTIATE_TEST_SUITE_P(Names, DirectoryArgument, ::testing::Values("game", "-game"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return info.index == 0 ? std::string("plain")
                                                    : std::string("after_double_dash");
                         });

}  // namespace
