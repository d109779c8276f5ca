// textattr, textcolor, textbackground, highvideo, lowvideo and normvideo: the attribute that
// the next output is written in.
#include <conio.h>

#include "tests/conio/conio_fixture.h"
#include "tests/param_names.h"

namespace {

// Starts from a known attribute, runs one case's calls, writes a character and checks the outcome
// twice: in the screen cell and in what gettextinfo reports. The lambdas capture nothing, which
// lets the table hold them as plain function pointers. A separate test prepares the screen before
// the library's first call, to show where normvideo takes its value from.
struct attribute_case {
    const char* what;
    void (*calls)();
    int attribute;
};

void PrintTo(const attribute_case& c, std::ostream* os) { *os << c.what; }

// Each case starts from textattr(0x1E), yellow on blue.
const attribute_case attribute_cases[] = {
    {"textattr takes the byte", [] { textattr(0xC5); }, 0xC5},
    {"textcolor keeps the background", [] { textcolor(LIGHTRED); }, 0x1C},
    {"textcolor with BLINK blinks", [] { textcolor(BLINK + GREEN); }, 0x92},
    {"textcolor takes four bits and blink only", [] { textcolor(0x7F); }, 0x1F},
    {"textbackground keeps the foreground", [] { textbackground(RED); }, 0x4E},
    {"textbackground takes three bits", [] { textbackground(LIGHTGREEN); }, 0x2E},
    {"textbackground keeps blink", [] { textcolor(BLINK + WHITE), textbackground(CYAN); }, 0xBF},
    {"lowvideo clears the intensity bit", [] { lowvideo(); }, 0x16},
    {"highvideo sets it", [] { lowvideo(), highvideo(); }, 0x1E},
    {"normvideo gives the attribute found at the start", [] { normvideo(); }, 0x07},
};

struct Attributes : ConioTest, ::testing::WithParamInterface<attribute_case> {};

TEST_P(Attributes, SetWhatTheNextOutputIsWrittenIn) {
    const attribute_case& c = GetParam();
    textattr(0x1E);
    c.calls();
    putch('x');
    EXPECT_EQ(attr_at(1, 1), c.attribute);
    text_info info;
    gettextinfo(&info);
    EXPECT_EQ(info.attribute, c.attribute);
}

INSTANTIATE_TEST_SUITE_P(Cases, Attributes, ::testing::ValuesIn(attribute_cases),
                         param_names::printed());

TEST_F(ConioTest, TheNormalAttributeIsTheCellsUnderTheCursorAtTheStart) {
    set_cursor(5, 5);
    // A cell is two bytes, the character and then its attribute. Zero-based (5, 5) is byte 811
    // here and (6, 6) for attr_at.
    fake_pc::screen()[(5 * 80 + 5) * 2 + 1] = 0x30;
    putch('a');  // the library's first call
    EXPECT_EQ(attr_at(6, 6), 0x30) << "output starts in it";
    textattr(0x4F);
    // The change to 4Fh just before gives normvideo something to undo.
    normvideo();
    text_info info;
    gettextinfo(&info);
    EXPECT_EQ(info.attribute, 0x30);
}

}  // namespace
