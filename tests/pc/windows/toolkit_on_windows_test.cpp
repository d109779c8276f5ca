// The differential test on Windows: each toolkit sequence of the shared table, run by
// difftest.exe in a console under Wine, leaves the cells the fake front's 4000 bytes make in the
// console (each byte's glyph, the attribute as the console host writes it) and the cursor's
// place and size that the fake front's cursor and shape make.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/pc/dos/screen_compare.h"
#include "tests/pc/dos/toolkit_sequences.h"
#include "tests/pc/windows/windows_run.h"

namespace {

using namespace windows_run;

constexpr std::size_t cursor_word = 80 * 25 * 2;

class ToolkitOnWindows : public ::testing::TestWithParam<int> {};

TEST_P(ToolkitOnWindows, LeavesTheScreenTheFakeFrontLeaves) {
    const int n = GetParam();
    const toolkit_sequence& s = toolkit_sequences[n];
    SCOPED_TRACE(std::string(s.area) + ": " + s.name);
    const std::vector<std::uint16_t> words = sequence_words(n);
    ASSERT_FALSE(words.empty()) << "the sequence reads more keys than it types";
    const console_dump d = read_dump(sequence_dump(n));
    ASSERT_TRUE(d.read) << "the harness saved no screen";
    EXPECT_EQ(differing_cells(d, words), "");
    EXPECT_EQ(d.cursor_x, words[cursor_word]) << "cursor column";
    EXPECT_EQ(d.cursor_y, words[cursor_word + 1]) << "cursor row";
    EXPECT_EQ(d.cursor_size, words[cursor_word + 2]) << "cursor size";
    EXPECT_EQ(d.cursor_visible, words[cursor_word + 3]) << "cursor shown";
    std::ifstream status(sequence_status(n));
    int code = -1;
    status >> code;
    EXPECT_EQ(code, 0) << "difftest.exe's exit status";
}

INSTANTIATE_TEST_SUITE_P(Sequences, ToolkitOnWindows, ::testing::Range(0, toolkit_sequence_count),
                         screen_compare::sequence_name);

}  // namespace
