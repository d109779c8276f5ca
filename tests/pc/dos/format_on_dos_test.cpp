// The formatter on DOS (FORMTEST.COM in DOSBox) against the host's vsnprintf on the same table of
// cases: the same text and the same count, with a roomy buffer and with one of five bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "tests/editor/file_fixture.h"
#include "tests/pc/dos/dos_run.h"
#include "tests/pc/format/format_cases.h"
#include "tests/pc/format/host_format.h"

namespace {

// The line the DOS program writes for a case, from the host's formatter (or from the text of
// what is not formatted).
std::string expected_line(int index, std::size_t size) {
    char text[256];
    int count = host_format(format_cases[index], text, size);
    return std::to_string(index) + " " + std::to_string(size) + " " + std::to_string(count) + " " +
           text;
}

TEST(FormatOnDos, EveryCaseAsTheHostFormatsIt) {
    std::filesystem::path report = std::filesystem::path(dos_run::directory(3)) / "FORMAT.TXT";
    std::istringstream lines(file_fixture::read_file(report.string()));
    std::string line;
    for (int i = 0; i < format_case_count; ++i) {
        for (std::size_t size : {std::size_t{128}, std::size_t{5}}) {
            ASSERT_TRUE(std::getline(lines, line)) << "FORMAT.TXT ends before case " << i;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            EXPECT_EQ(line, expected_line(i, size)) << '"' << format_cases[i].format << '"';
        }
    }
    EXPECT_FALSE(std::getline(lines, line)) << "more lines than cases: " << line;
}

}  // namespace
