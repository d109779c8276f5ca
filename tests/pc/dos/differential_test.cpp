// The differential test: each toolkit sequence of the shared table on the fake front, against
// what DIFFTEST.COM left on the real BIOS in DOSBox: the same 4000 bytes, cursor and shape.
#include <gtest/gtest.h>

#include <string>

#include "pc/fake/fake_pc.h"
#include "tests/pc/dos/dos_run.h"
#include "tests/pc/dos/screen_compare.h"
#include "tests/pc/dos/toolkit_sequences.h"

namespace {

class ToolkitOnDos : public ::testing::TestWithParam<int> {};

TEST_P(ToolkitOnDos, LeavesTheScreenTheFakeFrontLeaves) {
    const int n = GetParam();
    const toolkit_sequence& s = toolkit_sequences[n];
    SCOPED_TRACE(std::string(s.area) + ": " + s.name);
    ASSERT_NO_THROW(screen_compare::run_on_the_fake_front(n))
        << "the sequence reads more keys than it types";
    EXPECT_EQ(fake_pc::keys_waiting(), 0u) << "a key left over would reach the next program";

    dos_run::saved_screen dos =
        dos_run::read_screen(dos_run::directory(s.mode) + "/" + dos_run::sequence_base(n) + ".SCR");
    screen_compare::expect_same(screen_compare::fake_screen(), dos, true);
    EXPECT_EQ(dos.mode, s.mode) << "the adapter DOSBox ran";
    EXPECT_EQ(dos.beyond, std::string(4096, dos_run::beyond_the_page))
        << "the real adapter's memory after the page was written";
}

INSTANTIATE_TEST_SUITE_P(Sequences, ToolkitOnDos, ::testing::Range(0, toolkit_sequence_count),
                         screen_compare::sequence_name);

}  // namespace
