// The cursor position report's form.
#include "pc/terminal/keys/position_report.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Parses each parameter string, then checks whether position_report::read accepts it with the
// given final byte and which zero-based cell it yields.
TEST(PositionReportForm, TwoNumbersAndR) {
    // The row comes first in the report but y comes last here: 5;12 gives x = 12 - 1 = 11 and y =
    // 5 - 1 = 4.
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
        const std::string bytes = c.parameters;
        control_sequence::parameters p;
        // Even the malformed strings must parse, so that the refusal comes from read and not from
        // the parser.
        ASSERT_TRUE(control_sequence::parse(reinterpret_cast<const unsigned char*>(bytes.data()),
                                            bytes.size(), &p));
        EXPECT_EQ(position_report::read(p, c.final, &x, &y), c.is_report);
        // For a refused report x and y are left unchecked.
        if (c.is_report) {
            EXPECT_EQ(x, c.x);
            EXPECT_EQ(y, c.y);
        }
    }
}

}  // namespace
