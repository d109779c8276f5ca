// ZOKEDIT.COM in DOSBox against the editor on the fake front, scenario by scenario: the same
// screens at each snapshot marker, the same screen after the program ended, and the same files
// in its directory, byte for byte. The read-only drive, which the fake front has no twin of,
// is checked against what the editor promises: the message, and every file as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "tests/pc/dos/dos_run.h"
#include "tests/pc/dos/editor_scenarios.h"
#include "tests/pc/dos/fake_editor_run.h"
#include "tests/pc/dos/screen_compare.h"
#include "tests/editor/file_fixture.h"

namespace {

namespace fs = std::filesystem;
using dos_run::saved_screen;
using fake_editor::FakeEditorRun;
using fake_editor::files_given;
using fake_editor::files_in;
using fake_editor::marker_count;

// Where a scenario's files and saved screens are: its directory on C:, or on the read-only D:
// with the screens in C:'s root.
fs::path files_dir(const editor_scenario& e) {
    bool read_only = e.kind == editor_scenario::disk::read_only;
    return fs::path(read_only ? dos_run::read_only_drive(e.mode) : dos_run::directory(e.mode)) /
           e.name;
}
fs::path screens_dir(const editor_scenario& e) {
    bool read_only = e.kind == editor_scenario::disk::read_only;
    return read_only ? fs::path(dos_run::directory(e.mode)) : files_dir(e);
}

saved_screen dos_snapshot(const editor_scenario& e, int k) {
    return dos_run::read_screen((screens_dir(e) / (e.name + ".S" + std::to_string(k))).string());
}

// How often the editor's failure message stands on a screen.
int messages_on(const saved_screen& s) {
    std::string chars;
    for (std::size_t i = 0; i < s.page.size(); i += 2) chars += s.page[i];
    int n = 0;
    for (std::size_t at = chars.find(file_fixture::message); at != std::string::npos;
         at = chars.find(file_fixture::message, at + 1)) {
        ++n;
    }
    return n;
}

class EditorOnDos : public ::testing::TestWithParam<editor_scenario> {};

TEST_P(EditorOnDos, ShowsAndWritesWhatTheFakeFrontDoes) {
    const editor_scenario& e = GetParam();
    // The editor never sets the cursor shape, so its screens carry the adapter's own: the
    // colour card's after CLS is the fake front's power-on shape, the Hercules card's is not.
    const bool with_shape = e.mode == 3;
    for (int k = 1; k <= marker_count(e); ++k) {
        SCOPED_TRACE("snapshot " + std::to_string(k));
        FakeEditorRun fake(e, k - 1);
        ASSERT_FALSE(fake.ended()) << "the editor ended before snapshot " << k;
        screen_compare::expect_same(fake.screen(), dos_snapshot(e, k), with_shape);
    }
    FakeEditorRun fake(e, marker_count(e));
    ASSERT_TRUE(fake.ended()) << "the scenario does not end with Alt-X";
    SCOPED_TRACE("after the program ended");
    screen_compare::expect_same(fake.screen(),
                                dos_run::read_screen((screens_dir(e) / (e.name + ".SCR")).string()),
                                with_shape);
    EXPECT_EQ(files_in(files_dir(e), e.name), fake.files());
}

// The read-only and the full disk have no twin on the fake front: see the tests after these.
std::vector<editor_scenario> scenarios_with_a_fake_twin() {
    std::vector<editor_scenario> twins;
    for (const editor_scenario& e : editor_scenarios()) {
        if (e.kind == editor_scenario::disk::plain && !e.dos_only) twins.push_back(e);
    }
    return twins;
}

INSTANTIATE_TEST_SUITE_P(Scenarios, EditorOnDos, ::testing::ValuesIn(scenarios_with_a_fake_twin()),
                         [](const ::testing::TestParamInfo<editor_scenario>& info) {
                             return info.param.name;
                         });

const editor_scenario& scenario_named(const std::string& name) {
    for (const editor_scenario& e : editor_scenarios()) {
        if (e.name == name) return e;
    }
    throw std::runtime_error("no scenario " + name);
}

TEST(EditorOnDos, RefusedWritesLeaveEveryFileAsItWas) {
    const editor_scenario& e = scenario_named("LOCKED");
    // F2 fails once; F8 stops at its first board file and F10 at its pack: one message each.
    EXPECT_EQ(messages_on(dos_snapshot(e, 1)), 1);
    EXPECT_EQ(messages_on(dos_snapshot(e, 2)), 3);
    EXPECT_EQ(files_in(files_dir(e), e.name), files_given(e));
}

TEST(EditorOnDos, AShortWriteIsAFullDiskAndLeavesTheOldFileWhole) {
    const editor_scenario& e = scenario_named("FULL");
    // F8 fits on the disk; each F2 after it writes short; F10 finds no room for its pack.
    EXPECT_EQ(messages_on(dos_snapshot(e, 1)), 0);
    EXPECT_EQ(messages_on(dos_snapshot(e, 2)), 1);
    EXPECT_EQ(messages_on(dos_snapshot(e, 3)), 3);
    std::map<std::string, std::string> expected = files_given(e);
    // The board files hold the boards as edited: Enter at (0,0) and (1,0) of board 0.
    std::string boards = file_fixture::patterned_boards();
    boards[0] = boards[0] != 0 ? 0 : 1;
    boards[1] = boards[1] != 0 ? 0 : 1;
    for (int n = 0; n < 10; ++n) {
        expected[file_fixture::board_file_name(n)] = boards.substr(n * 200, 200);
    }
    EXPECT_EQ(files_in(files_dir(e), e.name), expected);
}

TEST(EditorOnDos, AReplacementCutOffBeforeItsLastRenameIsFinishedByTheNextStart) {
    const editor_scenario& e = scenario_named("RECOVER");
    saved_screen start = dos_snapshot(e, 1);
    EXPECT_EQ(messages_on(start), 0);
    // Board 0 of the recovered file is on the field: its cells are all filled.
    EXPECT_EQ(static_cast<unsigned char>(start.page[(2 * 80 + 11) * 2]), 177);
    std::map<std::string, std::string> expected{
        {"ZOK.BE2", file_fixture::with_header(file_fixture::patterned_boards())}};
    EXPECT_EQ(files_in(files_dir(e), e.name), expected);
}

TEST(EditorOnDos, LeftoversOfCutOffReplacementsDoNotStandInTheWay) {
    const editor_scenario& e = scenario_named("STALE");
    EXPECT_EQ(messages_on(dos_snapshot(e, 1)), 0);
    std::string boards = file_fixture::patterned_boards();
    boards[0] = 0;  // Enter emptied cell (0,0) of board 0
    std::map<std::string, std::string> expected{{"ZOK.BE2", file_fixture::with_header(boards)}};
    EXPECT_EQ(files_in(files_dir(e), e.name), expected);
}

TEST(EditorOnDos, FirstStartMakesABlankWorkingFileWithoutAWord) {
    const editor_scenario& e = scenario_named("FIRST");
    saved_screen start = dos_snapshot(e, 1);
    EXPECT_EQ(messages_on(start), 0);
    // The empty field in its colours, the cursor on its first cell.
    EXPECT_EQ(start.page[(2 * 80 + 11) * 2], ' ');
    EXPECT_EQ(start.page[(2 * 80 + 11) * 2 + 1], 0x1F);
    EXPECT_EQ(start.column, 11);
    EXPECT_EQ(start.row, 2);
    std::string working = file_fixture::read_file((files_dir(e) / "ZOK.BE2").string());
    ASSERT_EQ(working.size(), 2050u);
    EXPECT_EQ(working.substr(0, 50), file_fixture::header + '\x1A');
    // Enter at (0,0), (1,0) and (1,1) of board 0 mark their cells with 1.
    std::string boards(2000, '\0');
    boards[0] = boards[1] = boards[11] = 1;
    EXPECT_EQ(working.substr(50), boards);
}

TEST(EditorOnDos, MonochromeRunDrawsAtB000) {
    const editor_scenario& e = scenario_named("MONO");
    saved_screen start = dos_snapshot(e, 1);
    EXPECT_EQ(start.mode, 7);
    EXPECT_EQ(static_cast<unsigned char>(start.page[(2 * 80 + 11) * 2 + 1]), 0x1F);
}

TEST(EditorOnDos, NoTemporaryFileIsLeftBehind) {
    for (const editor_scenario& e : editor_scenarios()) {
        for (const auto& entry : fs::directory_iterator(files_dir(e))) {
            std::string name = entry.path().filename().string();
            EXPECT_EQ(name.find_first_of("$!"), std::string::npos) << e.name << ": " << name;
        }
    }
}

}  // namespace
