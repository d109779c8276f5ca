// zokboards.exe under Wine against zokboards on Linux: the same commands on the same files give
// the same output, errors and exit status byte for byte, and leave the same files; and what is
// Windows's own, names in any case and files marked read-only.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/pc/windows/windows_run.h"
#include "tests/scratch_dir.h"
#include "tests/zokboards/zokboards_run.h"

namespace windows_run {
// Compares what zokboards.exe left under Wine with zokboards run on Linux during the test itself.
// The Windows side is not started here: on_windows() and case_directory() only find files that the
// harness saved earlier, so that run has to come first. SameAsOnLinux replays a case's commands in
// a scratch directory with the same starting files, then matches each result and the final
// contents. The two cases that are Windows's own are checked by separate tests against fixed
// expectations. PrintTo() stands in the namespace of its argument's type, where googletest looks
// it up to name a case in its messages.
void PrintTo(const zokboards_case& c, std::ostream* os) { *os << c.name; }
}  // namespace windows_run

using namespace windows_run;

namespace {

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gets a marker, which keeps it apart from an empty one and shows
    // up in a failed comparison.
    if (!in) return "<missing>";
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

zokboards_result on_windows(const zokboards_case& c, std::size_t n) {
    zokboards_result r;
    r.out = read_file(zokboards_output(c, n, "out"));
    r.err = read_file(zokboards_output(c, n, "err"));
    std::string status = read_file(zokboards_output(c, n, "status"));
    // A missing status becomes -1, so the test reports a mismatch instead of stoi() throwing on
    // the marker.
    r.status = status == "<missing>" ? -1 : std::stoi(status);
    return r;
}

std::string case_directory(const zokboards_case& c) {
    return plan_directory("zokboards") + "/" + c.name;
}

// The names in a directory, sorted, with every file's content.
std::vector<std::pair<std::string, std::string>> contents(const std::string& directory) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        std::string name = entry.path().filename().string();
        out.emplace_back(name, entry.is_directory() ? "<directory>" : read_file(entry.path()));
    }
    // directory_iterator gives entries in no specified order, so two listings can be compared only
    // once sorted. Subdirectories are noted but not entered.
    std::sort(out.begin(), out.end());
    return out;
}

const zokboards_case& find_case(const std::string& name) {
    for (const zokboards_case& c : zokboards_cases) {
        if (name == c.name) return c;
    }
    // A name absent from the table throws, which googletest reports as a failure of the test that
    // asked.
    throw std::runtime_error("no case " + name);
}

class SameAsOnLinux : public ::testing::TestWithParam<zokboards_case> {};

TEST_P(SameAsOnLinux, OutputStatusAndFiles) {
    const zokboards_case& c = GetParam();
    ScratchDir here;
    for (const auto& file : starting_files(c)) {
        if (file.first.back() == '/') {
            std::filesystem::create_directory(here.file(file.first));
        } else {
            here.write(file.first, file.second);
        }
    }
    // The commands share one directory and run in order, because later ones read what earlier ones
    // wrote: export_import exports boards.txt, imports it into COPY.BE2, then diffs the two.
    for (std::size_t n = 0; n < c.commands.size(); ++n) {
        zokboards_result linux_run = run_zokboards(here.path(), c.commands[n]);
        zokboards_result windows_run = on_windows(c, n);
        EXPECT_EQ(windows_run.out, linux_run.out) << "command " << n;
        EXPECT_EQ(windows_run.err, linux_run.err) << "command " << n;
        EXPECT_EQ(windows_run.status, linux_run.status) << "command " << n;
    }
    // Compared once, after the last command, so files left over from any step count as well.
    EXPECT_EQ(contents(case_directory(c)), contents(here.path()));
}

// googletest calls this when it expands the parameters in InitGoogleTest(), by which time the
// table in the other source file has been built.
std::vector<zokboards_case> compared_cases() {
    std::vector<zokboards_case> out;
    for (const zokboards_case& c : zokboards_cases) {
        if (c.compared_with_linux) out.push_back(c);
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(ZokboardsOnWindows, SameAsOnLinux, ::testing::ValuesIn(compared_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// ZOK.BE2 is found as zok.be2, and replaced under the name it has.
TEST(ZokboardsOnWindows, NamesOfAnyCaseAreTheFileThatIsThere) {
    const zokboards_case& c = find_case("any_case");
    zokboards_result shown = on_windows(c, 0);
    EXPECT_EQ(shown.status, 0) << shown.err;
    // rfind() with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(shown.out.rfind("ZOK.BE2: working file\n", 0), 0u) << shown.out;
    EXPECT_EQ(on_windows(c, 2).status, 0) << on_windows(c, 2).err;
    const std::string working = starting_files(c)[0].second;
    auto files = contents(case_directory(c));
    // Exactly two files: a second one named ZOK.BE2 beside zok.be2 would make three on a file
    // system that tells case apart.
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].first, "boards.txt");
    // The import puts back the boards just exported, so the bytes must equal those the case
    // started with.
    EXPECT_EQ(files[1], std::make_pair(std::string("zok.be2"), working));
}

TEST(ZokboardsOnWindows, AFileMarkedReadOnlyIsNotWritten) {
    const zokboards_case& c = find_case("read_only");
    // Command 1 is the import into LOCKED.BE2; command 0 only exports the text it reads.
    zokboards_result refused = on_windows(c, 1);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "zokboards: LOCKED.BE2: Permission denied\n");
    EXPECT_EQ(read_file(case_directory(c) + "/LOCKED.BE2"), blank_working_file());
    // The three are ZOK.BE2, LOCKED.BE2 and the exported boards.txt.
    EXPECT_EQ(contents(case_directory(c)).size(), 3u);  // and no temporary file beside it
}

}  // namespace
