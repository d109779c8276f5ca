// gettext, puttext and movetext: rectangles of character and attribute byte pairs.
#include <conio.h>

#include <climits>
#include <cstring>

#include "tests/conio/conio_fixture.h"
#include "tests/param_names.h"

namespace {

// Copies rectangles between the fake text screen and a buffer, or from one place on the screen to
// another, and checks return values, buffer bytes and cells. Corners are 1-based and inclusive,
// while fake_pc::screen() is a flat array counted from 0 that holds a character byte and then an
// attribute byte for each cell. A taken rectangle gives 1 and a refused one 0. Plain tests pin the
// byte order and overlapping moves; a table feeds the refusals through one parameterized test.
TEST_F(ConioTest, GettextCopiesCharacterAttributePairsRowByRow) {
    fill_screen_with_letters();
    fake_pc::screen()[(4 * 80 + 10) * 2 + 1] = 0x4F;
    window(30, 10, 40, 12);  // the window plays no part
    unsigned char pairs[2 * 3 * 2];
    EXPECT_EQ(gettext(11, 5, 12, 7, pairs), 1);
    // The letters advance by one per column and per row, so (11, 5) holds 'a' + 10 + 4 = 'o' and
    // both (12, 5) and (11, 6) hold 'p'.
    const unsigned char expected[] = {'o', 0x4F, 'p', 0x1E, 'p', 0x1E,
                                      'q', 0x1E, 'q', 0x1E, 'r', 0x1E};
    EXPECT_EQ(std::memcmp(pairs, expected, sizeof pairs), 0);
}

TEST_F(ConioTest, PuttextWritesThemBack) {
    const unsigned char pairs[] = {'A', 0x1F, 'B', 0x2F, 'C', 0x3F, 'D', 0x4F};
    EXPECT_EQ(puttext(79, 24, 80, 25, const_cast<unsigned char*>(pairs)), 1);
    EXPECT_EQ(screen_text(79, 24, 2), "AB");
    EXPECT_EQ(screen_text(79, 25, 2), "CD");
    EXPECT_EQ(attr_at(80, 25), 0x4F);
}

struct rectangle_case {
    int left, top, right, bottom;
};

void PrintTo(const rectangle_case& r, std::ostream* os) {
    *os << "left " << r.left << " top " << r.top << " right " << r.right << " bottom " << r.bottom;
}

// Off the screen or turned round: refused, and the buffer and the screen stay as they were.
const rectangle_case refused_rectangles[] = {
    {0, 1, 5, 5}, {1, 0, 5, 5}, {75, 1, 81, 5}, {1, 20, 5, 26}, {6, 1, 5, 5}, {1, 6, 5, 5},
};

struct RefusedRectangle : ConioTest, ::testing::WithParamInterface<rectangle_case> {};

TEST_P(RefusedRectangle, IsLeftAlone) {
    const rectangle_case& r = GetParam();
    fill_screen_with_letters();
    unsigned char buffer[4000];
    std::memset(buffer, 0xAA, sizeof buffer);
    EXPECT_EQ(gettext(r.left, r.top, r.right, r.bottom, buffer), 0);
    EXPECT_EQ(buffer[0], 0xAA);
    EXPECT_EQ(puttext(r.left, r.top, r.right, r.bottom, buffer), 0);
    EXPECT_EQ(movetext(r.left, r.top, r.right, r.bottom, 10, 10), 0);
    // Only the top left corner matters here: the 2 x 2 block put at (75, 1) ends at column 76 and
    // fits, though that case's own right edge, 81, does not.
    EXPECT_EQ(movetext(10, 10, 11, 11, r.left, r.top), r.left >= 1 && r.top >= 1 ? 1 : 0)
        << "a destination is checked by its own size";
    EXPECT_EQ(screen_text(1, 1, 3), "abc");
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedRectangle, ::testing::ValuesIn(refused_rectangles),
                         param_names::printed());

TEST_F(ConioTest, MovetextCopiesOverlappingRectanglesWhole) {
    fill_screen_with_letters();
    // The destination is (3, 2)-(7, 4), which covers part of source rows 2 and 3. Copying row by
    // row from the top would overwrite row 2 before it was read, and row 3 would get "bcabc"
    // instead of "bcdef".
    EXPECT_EQ(movetext(1, 1, 5, 3, 3, 2), 1);
    EXPECT_EQ(screen_text(3, 2, 5), "abcde") << "the source's first row, as it was";
    EXPECT_EQ(screen_text(3, 3, 5), "bcdef");
    EXPECT_EQ(screen_text(3, 4, 5), "cdefg");
    EXPECT_EQ(screen_text(1, 1, 5), "abcde") << "the source outside the destination stays";
    EXPECT_EQ(movetext(1, 1, 5, 3, 77, 1), 0) << "the destination would pass column 80";
    EXPECT_EQ(movetext(1, 1, 5, 3, 1, 24), 0) << "and row 25";
    // The bottom row would be INT_MAX + 2, so the bounds have to be tested without forming that
    // sum in an int.
    EXPECT_EQ(movetext(1, 1, 5, 3, INT_MIN, INT_MAX), 0) << "a corner no int can hold";
    EXPECT_EQ(movetext(1, 1, 5, 3, INT_MAX, 1), 0);
    EXPECT_EQ(movetext(1, 1, 80, 25, 1, 1), 1) << "the whole screen onto itself";
}

}  // namespace
