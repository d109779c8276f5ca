// Turbo C style programs, unchanged, as .COM programs in DOSBox against the same source on the
// fake front: the same screen and cursor after the same keys.
#include <gtest/gtest.h>

#include <string>

#include "conio/conio_state.h"
#include "pc/fake/fake_pc.h"
#include "tests/console/toolkit_state.h"
#include "tests/pc/dos/conio_programs.h"
#include "tests/pc/dos/dos_run.h"
#include "tests/pc/dos/screen_compare.h"

namespace {

class ConioProgramOnDos : public ::testing::TestWithParam<int> {};

TEST_P(ConioProgramOnDos, LeavesTheScreenTheFakeFrontLeaves) {
    const conio_program& p = conio_programs[GetParam()];
    power_on_toolkit();
    conio::power_on();
    for (const std::uint16_t* k = p.keys; *k != 0; ++k) fake_pc::type_key(*k);
    ASSERT_NO_THROW(p.run()) << "the program reads more keys than it is given";
    EXPECT_EQ(fake_pc::keys_waiting(), 0u) << "a key left over";
    dos_run::saved_screen dos = dos_run::read_screen(dos_run::directory(3) + "/" + p.name + ".SCR");
    screen_compare::expect_same(screen_compare::fake_screen(), dos, true);
}

INSTANTIATE_TEST_SUITE_P(Programs, ConioProgramOnDos, ::testing::Range(0, conio_program_count),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(conio_programs[info.param].name);
                         });

}  // namespace
