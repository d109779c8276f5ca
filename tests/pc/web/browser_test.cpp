// The web front in Chromium against the fake front: the editor scenarios give the same screens at
// each snapshot, the same last screen and the same files; each toolkit sequence of the
// differential test leaves the same 4000 bytes, cursor position and shape. The browser run
// (run_browser.mjs, a test of its own) saved what the pages showed in WEB_RUN_DIR.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "tests/pc/dos/fake_editor_run.h"
#include "tests/pc/dos/screen_compare.h"
#include "tests/pc/dos/toolkit_sequences.h"
#include "tests/editor/file_fixture.h"
#include "tests/pc/web/web_run.h"

namespace {

namespace fs = std::filesystem;
using dos_run::saved_screen;

saved_screen browser_screen(const std::string& name) {
    std::string bytes = file_fixture::read_file(web_run::screen_file(WEB_RUN_DIR, name));
    saved_screen s;
    if (bytes.size() != 4004) return s;
    s.page = bytes.substr(0, 4000);
    s.column = static_cast<unsigned char>(bytes[4000]);
    s.row = static_cast<unsigned char>(bytes[4001]);
    s.start = static_cast<unsigned char>(bytes[4002]);
    s.end = static_cast<unsigned char>(bytes[4003]);
    return s;
}

std::map<std::string, std::string> browser_files(const std::string& name) {
    std::map<std::string, std::string> files;
    const fs::path dir = web_run::files_dir(WEB_RUN_DIR, name);
    if (!fs::is_directory(dir)) return {{"<no files saved>", ""}};
    for (const auto& entry : fs::directory_iterator(dir)) {
        files[entry.path().filename().string()] = file_fixture::read_file(entry.path().string());
    }
    return files;
}

class EditorInTheBrowser : public ::testing::TestWithParam<editor_scenario> {};

TEST_P(EditorInTheBrowser, ShowsAndStoresWhatTheFakeFrontDoes) {
    const editor_scenario& e = GetParam();
    for (int k = 1; k <= fake_editor::marker_count(e); ++k) {
        SCOPED_TRACE("snapshot " + std::to_string(k));
        fake_editor::FakeEditorRun fake(e, k - 1, false);
        ASSERT_FALSE(fake.ended()) << "the editor ended before snapshot " << k;
        screen_compare::expect_same(fake.screen(),
                                    browser_screen(e.name + ".S" + std::to_string(k)), true);
    }
    // window.pc reads the page, which never holds the pointer.
    fake_editor::FakeEditorRun fake(e, fake_editor::marker_count(e), false);
    ASSERT_TRUE(fake.ended()) << "the scenario does not end with Alt-X";
    SCOPED_TRACE("after the program ended");
    screen_compare::expect_same(fake.screen(), browser_screen(e.name), true);
    EXPECT_EQ(browser_files(e.name), fake.files());
}

INSTANTIATE_TEST_SUITE_P(Scenarios, EditorInTheBrowser, ::testing::ValuesIn(web_run::scenarios()),
                         [](const ::testing::TestParamInfo<editor_scenario>& info) {
                             return info.param.name;
                         });

class ToolkitInTheBrowser : public ::testing::TestWithParam<int> {};

TEST_P(ToolkitInTheBrowser, LeavesTheScreenTheFakeFrontLeaves) {
    const int n = GetParam();
    const toolkit_sequence& s = toolkit_sequences[n];
    SCOPED_TRACE(std::string(s.area) + ": " + s.name);
    ASSERT_NO_THROW(screen_compare::run_on_the_fake_front(n))
        << "the sequence reads more keys than it types";
    std::string base = std::to_string(n);
    if (base.size() < 2) base = "0" + base;
    screen_compare::expect_same(screen_compare::fake_screen(false), browser_screen("D" + base),
                                true);
}

INSTANTIATE_TEST_SUITE_P(Sequences, ToolkitInTheBrowser,
                         ::testing::Range(0, toolkit_sequence_count),
                         screen_compare::sequence_name);

}  // namespace
