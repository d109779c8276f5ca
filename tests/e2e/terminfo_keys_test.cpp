// Terminals whose keys the built-in tables do not know, read through their terminfo entries: SCO's
// console (and PuTTY in its SCO mode), whose F2 is ESC [ N and whose F5 and F7 send what xterm
// sends for F2 and F4, and interix, whose F2 is ESC F 2. An entry that is damaged leaves the
// built-in tables to read the keys.
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/e2e/editor_test.h"
#include "tests/support/key_bytes.h"

namespace {

using editor_files::cell_offset;

class TerminfoKeys : public EditorTest {
  protected:
    ::testing::AssertionResult start_as(const std::string& term,
                                        const std::vector<std::string>& environment = {}) {
        SessionOptions options;
        options.term = term;
        options.environment = environment;
        return start(options);
    }
};

TEST_F(TerminfoKeys, ScoFunctionKeysSaveSwitchExportAndPack) {
    ASSERT_TRUE(start_as("scoansi"));
    session().type("\x1b[B\x1b[C");  // Down, Right
    ASSERT_TRUE(shows(10, 22, "X:12( 1) Y: 3( 1)"));
    session().type("\r");
    // F7 here, which loads no board file that is not there; xterm's F4 (which would empty the
    // boards) sends the same bytes.
    session().type("\x1b[S");
    std::string saved = editor_files::blank_working_file();
    saved[cell_offset(0, 1, 1)] = 1;
    session().type("\x1b[N");  // F2
    ASSERT_TRUE(file_holds("ZOK.BE2", saved));
    session().type("\x1b[T");  // F8
    ASSERT_TRUE(file_sized("ZOK9.BED", 200));
    session().type(
        "\x1b[O"
        "3");  // F3, board 3
    ASSERT_TRUE(shows(11, 23, "EDIT FILE NO.  3"));
    session().type("\x1b[V");  // F10
    EXPECT_TRUE(file_holds("ZOK.BED", saved));
    session().type(key_bytes::alt_x);
    ASSERT_TRUE(exits_normally());
}

TEST_F(TerminfoKeys, InterixFunctionKeysWaitForTheirLastByte) {
    ASSERT_TRUE(start_as("interix"));
    session().type("\r");
    std::string saved = editor_files::blank_working_file();
    saved[cell_offset(0, 0, 0)] = 1;
    session().type(
        "\x1b"
        "F");
    session().type("2");
    ASSERT_TRUE(file_holds("ZOK.BE2", saved));
    session().type(key_bytes::alt_x);
    ASSERT_TRUE(exits_normally());
}

TEST_F(TerminfoKeys, ADamagedEntryLeavesTheBuiltInTables) {
    const std::string terminfo = dir_.file("terminfo");
    std::filesystem::create_directories(terminfo + "/x");
    // The magic number, then counts that run far past the file's end.
    std::ofstream(terminfo + "/x/xterm-256color", std::ios::binary)
        << std::string("\x1a\x01\xff\x7f\xff\x7f", 6);
    ASSERT_TRUE(start_as("xterm-256color", {"TERMINFO=" + terminfo}));
    session().type("\r");
    std::string saved = editor_files::blank_working_file();
    saved[cell_offset(0, 0, 0)] = 1;
    session().type(key_bytes::f2);
    ASSERT_TRUE(file_holds("ZOK.BE2", saved));
    session().type(key_bytes::alt_x);
    ASSERT_TRUE(exits_normally());
}

}  // namespace
