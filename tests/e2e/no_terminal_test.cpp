// Started with no controlling terminal, the program says so and touches no file.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include "tests/e2e/detached_run.h"
#include "tests/scratch_dir.h"

namespace {

TEST(NoTerminal, ReportsOnStandardErrorExitsWithOneAndCreatesNoFile) {
    ScratchDir dir;
    ASSERT_FALSE(dir.path().empty());
    DetachedRun run = run_detached(dir.path());
    ASSERT_TRUE(run.ended);
    EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 1) << run.status;
    EXPECT_FALSE(run.err.empty());
    EXPECT_TRUE(dir.names().empty());
}

}  // namespace
