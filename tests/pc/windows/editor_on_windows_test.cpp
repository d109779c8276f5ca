// zokedit.exe in a console under Wine against the editor on the fake front, scenario by scenario:
// the same cells (each byte's glyph, the attribute as the console host writes it) and cursor at
// the first screen and at each snapshot marker, the same cells after the program ended, and the
// same files in its directory, byte for byte. And the console given back after Alt-X and Ctrl-C.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/pc/dos/fake_editor_run.h"
#include "tests/pc/windows/windows_run.h"

namespace {

using namespace windows_run;
using fake_editor::FakeEditorRun;

constexpr std::size_t cursor_word = 80 * 25 * 2;

void expect_cells(const console_dump& d, const std::vector<std::uint16_t>& words) {
    ASSERT_TRUE(d.read) << "the harness saved no screen";
    EXPECT_EQ(differing_cells(d, words), "");
}

void expect_cursor(const console_dump& d, const std::vector<std::uint16_t>& words) {
    EXPECT_EQ(d.cursor_x, words[cursor_word]) << "cursor column";
    EXPECT_EQ(d.cursor_y, words[cursor_word + 1]) << "cursor row";
    EXPECT_EQ(d.cursor_size, words[cursor_word + 2]) << "cursor size";
    EXPECT_EQ(d.cursor_visible, words[cursor_word + 3]) << "cursor shown";
}

int status_in(const std::string& path) {
    std::ifstream in(path);
    long long status = -1;
    in >> status;
    return static_cast<int>(status);
}

// What the program leaves of the console is the console's as it was, but the cells it drew.
void expect_given_back(const std::string& before_file, const std::string& after_file) {
    const console_modes before = read_modes(before_file), after = read_modes(after_file);
    ASSERT_TRUE(before.read && after.read) << "the harness read no modes";
    EXPECT_EQ(after.input, before.input) << "input mode";
    EXPECT_EQ(after.output, before.output) << "output mode";
    EXPECT_EQ(after.input_code_page, before.input_code_page);
    EXPECT_EQ(after.output_code_page, before.output_code_page);
    EXPECT_EQ(after.colours, before.colours);
    EXPECT_EQ(after.cursor_size, before.cursor_size);
    EXPECT_EQ(after.cursor_visible, before.cursor_visible);
}

class EditorOnWindows : public ::testing::TestWithParam<editor_scenario> {};

TEST_P(EditorOnWindows, ShowsAndWritesWhatTheFakeFrontDoes) {
    const editor_scenario& e = GetParam();
    for (int k = 0; k <= fake_editor::marker_count(e); ++k) {
        SCOPED_TRACE(k == 0 ? std::string("the first screen") : "snapshot " + std::to_string(k));
        editor_scenario run = e;
        if (k == 0) run.keys.clear(), run.mouse.clear();
        FakeEditorRun fake(run, k == 0 ? 0 : k - 1, false);
        ASSERT_FALSE(fake.ended());
        const std::vector<std::uint16_t> words = console_words_of(fake.screen(), e.mode);
        const console_dump d = read_dump(snapshot_file(e, k));
        expect_cells(d, words);
        if (d.read) expect_cursor(d, words);
    }
    FakeEditorRun fake(e, fake_editor::marker_count(e), false);
    ASSERT_TRUE(fake.ended()) << "the scenario does not end with Alt-X";
    SCOPED_TRACE("after the program ended");
    expect_cells(read_dump(end_file(e)), console_words_of(fake.screen(), e.mode));
    EXPECT_EQ(fake_editor::files_in(editor_plan(e) + "/files", e.name), fake.files());
    EXPECT_EQ(status_in(editor_plan(e) + "/status"), 0);
}

// After Alt-X the modes, code pages, colours and cursor are the console's own again, and the
// cursor waits at the start of the row below the drawing (the editor's lowest is row 23).
TEST_P(EditorOnWindows, GivesTheConsoleBackAfterAltX) {
    const editor_scenario& e = GetParam();
    expect_given_back(modes_file(e, "before"), modes_file(e, "after"));
    const console_dump d = read_dump(end_file(e));
    ASSERT_TRUE(d.read);
    EXPECT_EQ(d.cursor_x, 0);
    EXPECT_EQ(d.cursor_y, 24);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, EditorOnWindows, ::testing::ValuesIn(editor_runs()),
                         [](const ::testing::TestParamInfo<editor_scenario>& info) {
                             return info.param.name;
                         });

// Ctrl-C ends the editor as it ends any console program (status C000013Ah), with the console
// given back; Wine cannot send Ctrl-Break to a console's programs (GenerateConsoleCtrlEvent
// fails there), which takes the same way in the program.
TEST(EditorOnWindowsCtrlC, EndsTheProgramAndGivesTheConsoleBack) {
    const std::string dir = plan_directory("ctrl_c");
    EXPECT_EQ(static_cast<unsigned>(status_in(dir + "/status")), 0xC000013Au);
    expect_given_back(dir + "/before.modes", dir + "/after.modes");
}

}  // namespace
