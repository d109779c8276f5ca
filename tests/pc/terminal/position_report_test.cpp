// The cursor position report: its form, and picking it out of input that may carry keys around
// it.
#include "pc/terminal/position_report.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct report_case {
    const char* input;
    bool found;
    int x, y;
    const char* rest;  // the bytes left for the key decoder
};

class PositionReport : public ::testing::TestWithParam<report_case> {};

TEST_P(PositionReport, IsTakenOutAndTheKeysKept) {
    const report_case& c = GetParam();
    unsigned char bytes[64];
    std::string input = c.input;
    input.copy(reinterpret_cast<char*>(bytes), input.size());
    std::size_t count = input.size();
    int x = -1, y = -1;
    EXPECT_EQ(position_report::take(bytes, &count, &x, &y), c.found);
    if (c.found) {
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), count), c.rest);
}

INSTANTIATE_TEST_SUITE_P(Inputs, PositionReport,
                         ::testing::Values(report_case{"\x1b[5;12R", true, 11, 4, ""},
                                           report_case{"ab\x1b[24;80Rc", true, 79, 23, "abc"},
                                           // A key's sequence before the report stays whole.
                                           report_case{"\x1b[A\x1b[1;1R", true, 0, 0, "\x1b[A"},
                                           report_case{"\x1b[0;0R", true, 0, 0, ""},
                                           // Not (yet) a report: everything stays.
                                           report_case{"\x1b[5;12", false, 0, 0, "\x1b[5;12"},
                                           report_case{"\x1b[5R", false, 0, 0, "\x1b[5R"},
                                           report_case{"\x1b[;5R", false, 0, 0, "\x1b[;5R"},
                                           report_case{"x\x1b", false, 0, 0, "x\x1b"},
                                           // A sequence cut short or another reply before it.
                                           report_case{"\x1b[5;1\x1b[3;4R", true, 3, 2, "\x1b[5;1"},
                                           report_case{"\x1b[?1;2R\x1b[3;4R", true, 3, 2,
                                                       "\x1b[?1;2R"}));

TEST(PositionReportForm, TwoNumbersAndR) {
    const struct {
        const char* parameters;
        unsigned char final;
        bool is_report;
        int x, y;
    } cases[] = {
        {"5;12", 'R', true, 11, 4},
        {"1;1", 'R', true, 0, 0},
        {"0;0", 'R', true, 0, 0},             // 0 is the first row or column, as 1 is
        {"99999999;7", 'R', true, 6, 99998},  // held off any screen, never wrapping
        {"5;12", 'r', false, 0, 0},
        {"5;12", '~', false, 0, 0},
        {"5", 'R', false, 0, 0},
        {"", 'R', false, 0, 0},
        {";5", 'R', false, 0, 0},
        {"5;", 'R', false, 0, 0},
        {"5;12;1", 'R', false, 0, 0},
        {"?5;12", 'R', false, 0, 0},  // a private marker: another report
        {"5:12", 'R', false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parameters);
        int x = -1, y = -1;
        const std::string p = c.parameters;
        EXPECT_EQ(position_report::read(reinterpret_cast<const unsigned char*>(p.data()), p.size(),
                                        c.final, &x, &y),
                  c.is_report);
        if (c.is_report) {
            EXPECT_EQ(x, c.x);
            EXPECT_EQ(y, c.y);
        }
    }
}

}  // namespace
