// dos.h on the fake front: int86 with union REGS for the BIOS video and keyboard services and
// the mouse driver, the refusal of any other, and delay.
#include <conio.h>
#include <dos.h>

#include <string>

#include "tests/conio/conio_fixture.h"
#include "tests/param_names.h"

namespace {

// Calls int86 the way a DOS program would and checks the answers against the fake PC's state and
// conio's view of the same screen. This helper zeroes both register sets, loads four words and
// returns the output set; the function number is the high byte of AX, so 0x0200 asks for function
// 02h. The refusal tests call int86 directly, because its return value is checked as well.
union REGS call(int intno, unsigned short ax, unsigned short bx = 0, unsigned short cx = 0,
                unsigned short dx = 0) {
    union REGS in = {}, out = {};
    in.x.ax = ax;
    in.x.bx = bx;
    in.x.cx = cx;
    in.x.dx = dx;
    int86(intno, &in, &out);
    return out;
}

TEST_F(ConioTest, RegsOverlayTheBytesOnTheWordsAsThePcDoes) {
    union REGS r;
    r.x.ax = 0x1234;
    r.x.dx = 0xABCD;
    EXPECT_EQ(r.h.al, 0x34);
    EXPECT_EQ(r.h.ah, 0x12);
    EXPECT_EQ(r.h.dl, 0xCD);
    EXPECT_EQ(r.h.dh, 0xAB);
}

TEST_F(ConioTest, Int10hSetsAndReadsTheCursor) {
    call(0x10, 0x0200, 0, 0, 0x0C21);  // row 12, column 33
    EXPECT_EQ(fake_pc::cursor_y(), 12);
    EXPECT_EQ(fake_pc::cursor_x(), 33);
    call(0x10, 0x0100, 0, 0x0007);  // the solid block
    EXPECT_EQ(fake_pc::cursor_start(), 0);
    EXPECT_EQ(fake_pc::cursor_end(), 7);
    union REGS r = call(0x10, 0x0300);
    EXPECT_EQ(r.x.dx, 0x0C21);
    EXPECT_EQ(r.x.cx, 0x0007);
    // The BIOS counts columns from 0 and conio from 1, so 33 reads as 34.
    EXPECT_EQ(wherex(), 34) << "conio's position is the same cursor";
}

TEST_F(ConioTest, Int10hWritesReadsAndScrollsCells) {
    gotoxy(79, 1);
    // The three cells are columns 79 and 80 of row 1 and column 1 of row 2.
    call(0x10, 0x0900 | 'x', 0x004E, 3);  // three cells, running on into the next row
    EXPECT_EQ(screen_text(79, 1, 2), "xx");
    EXPECT_EQ(screen_text(1, 2, 1), "x");
    EXPECT_EQ(attr_at(1, 2), 0x4E);
    EXPECT_EQ(cursor_column(), 79) << "function 09h leaves the cursor";
    // The cursor still stands on the first x, so the read finds that cell: attribute in AH,
    // character in AL.
    union REGS r = call(0x10, 0x0800);
    EXPECT_EQ(r.x.ax, 0x4E00 | 'x');
    call(0x10, 0x0601, 0x7000, 0x0000, 0x0150);  // one line up over rows 0-1, blanked in 70h
    // This is the x that had run on into row 2, moved up by the scroll.
    EXPECT_EQ(screen_text(1, 1, 1), "x");
    EXPECT_EQ(attr_at(1, 2), 0x70);
    r = call(0x10, 0x0F00);
    EXPECT_EQ(r.h.al, 3);
    EXPECT_EQ(r.h.ah, 80);
}

TEST_F(ConioTest, Int10hTeletypeIsStandardOutputsWayOfWriting) {
    call(0x10, 0x0E00 | 'A');
    call(0x10, 0x0E00 | '\n');
    EXPECT_EQ(screen_text(1, 1, 1), "A");
    EXPECT_EQ(cursor_row(), 2);
    // The line feed changes only the row; the column stays where the A left it.
    EXPECT_EQ(cursor_column(), 2);
}

TEST_F(ConioTest, Int16hReadsAndTestsKeys) {
    union REGS r = call(0x16, 0x0100);
    EXPECT_NE(r.x.flags & 0x40, 0) << "the zero flag: no key";
    fake_pc::type_key(0x48E0);
    fake_pc::type_key(0x8500);
    // Function 01h only looks, so the same key is still there for function 00h to take.
    r = call(0x16, 0x0100);
    EXPECT_EQ(r.x.flags & 0x40, 0);
    r = call(0x16, 0x0000);
    EXPECT_EQ(r.x.ax, 0x4800) << "the standard service: the grey key's keypad twin";
    r = call(0x16, 0x1100);
    EXPECT_EQ(r.x.flags & 0x40, 0);
    r = call(0x16, 0x1000);
    EXPECT_EQ(r.x.ax, 0x8500) << "F11 through the extended service";
    fake_pc::set_shift_flags(0x03);
    r = call(0x16, 0x0200);
    EXPECT_EQ(r.h.al, 0x03);
    EXPECT_EQ(r.x.cflag, 0);
}

TEST_F(ConioTest, Int33hIsTheMouseDriver) {
    union REGS r = call(0x33, 0x0000);
    EXPECT_EQ(r.x.ax, 0xFFFF);
    EXPECT_EQ(r.x.bx, 3);
    // Reports are in character cells, while the driver answers in units of 8 to a cell: (12, 5) is
    // read back as 96, 40.
    fake_pc::push_mouse(10, 4, 1);
    fake_pc::push_mouse(12, 5, 0);
    fake_pc::type_key(0x1C0D);
    call(0x16, 0x0000);  // the key read takes the mouse's reports in
    r = call(0x33, 0x0003);
    EXPECT_EQ(r.x.bx, 0);
    EXPECT_EQ(r.x.cx, 96);
    EXPECT_EQ(r.x.dx, 40);
    // The press keeps its own count and place: cell (10, 4) gives 80, 32, though the mouse has
    // since moved and the button is up.
    r = call(0x33, 0x0005, 0);
    EXPECT_EQ(r.x.bx, 1) << "one press of the left button";
    EXPECT_EQ(r.x.cx, 80);
    EXPECT_EQ(r.x.dx, 32);
    r = call(0x33, 0x0006, 0);
    EXPECT_EQ(r.x.bx, 1);
    EXPECT_EQ(r.x.cx, 96);
    call(0x33, 0x0007, 0, 0, 79);  // columns 0-9 only
    r = call(0x33, 0x0003);
    // The limit of 79 ends in column 9, so the pointer is pulled back from 96 to 9 * 8 = 72.
    EXPECT_EQ(r.x.cx, 72);
    call(0x33, 0x0004, 0, 8, 16);
    r = call(0x33, 0x0003);
    EXPECT_EQ(r.x.cx, 8);
    EXPECT_EQ(r.x.dx, 16);
    call(0x33, 0x0001);
    // Position 8, 16 is cell (1, 2). The pointer shows there as the cell's 07h with its halves
    // swapped.
    EXPECT_EQ(fake_pc::shown_attr_at(1, 2), 0x70) << "the pointer shown";
    call(0x33, 0x0002);
    EXPECT_EQ(fake_pc::shown_attr_at(1, 2), 0x07);
    EXPECT_EQ(r.x.cflag, 0);
}

TEST_F(ConioTest, Int33hWithoutAMouseSaysNone) {
    fake_pc::set_mouse_buttons(0);
    union REGS r = call(0x33, 0x0000);
    EXPECT_EQ(r.x.ax, 0);
    EXPECT_EQ(r.x.bx, 0);
}

struct refused_case {
    int intno;
    unsigned short ax;
    const char* message;
};

void PrintTo(const refused_case& c, std::ostream* os) {
    *os << "interrupt " << std::hex << c.intno << "h AX " << c.ax << "h";
}

// The message names the function from AH alone: AX 0013h is reported as function 00h.
const refused_case refused_cases[] = {
    {0x21, 0x4C00, "int86: interrupt 21h, function 4Ch, is not provided here\r\n"},
    {0x10, 0x0013, "int86: interrupt 10h, function 00h, is not provided here\r\n"},
    {0x14, 0x0000, "int86: interrupt 14h, function 00h, is not provided here\r\n"},
    {0x33, 0x0009, "int86: interrupt 33h, function 09h, is not provided here\r\n"},
    {0x16, 0x0500, "int86: interrupt 16h, function 05h, is not provided here\r\n"},
};

struct Refused : ConioTest, ::testing::WithParamInterface<refused_case> {};

TEST_P(Refused, SaysSoAndSetsTheCarry) {
    const refused_case& c = GetParam();
    union REGS in = {}, out = {};
    in.x.ax = c.ax;
    // A marker: out starts as zeros, so finding 1234h there proves that the registers were copied
    // across.
    in.x.bx = 0x1234;
    EXPECT_EQ(int86(c.intno, &in, &out), c.ax);
    EXPECT_EQ(out.x.cflag, 1);
    // The carry is bit 0 of the flags word, so both views of it must agree.
    EXPECT_NE(out.x.flags & 1, 0);
    EXPECT_EQ(out.x.bx, 0x1234) << "the registers as they were";
    EXPECT_EQ(fake_pc::console_output(), c.message);
}

INSTANTIATE_TEST_SUITE_P(Cases, Refused, ::testing::ValuesIn(refused_cases),
                         param_names::printed());

// The callback captures nothing, so its count lives out here. It outlasts a test and has to be
// zeroed before use.
unsigned waits_seen = 0;

TEST_F(ConioTest, DelayWaitsItsMillisecondsEvenPastASixteenBitCount) {
    waits_seen = 0;
    fake_pc::on_delay([](unsigned) { ++waits_seen; });
    delay(250);
    EXPECT_EQ(fake_pc::total_delay_ms(), 250u);
    delay(70000);
    EXPECT_EQ(fake_pc::total_delay_ms(), 70250u);
    // One wait for the 250 ms and two for the 70000.
    EXPECT_EQ(waits_seen, 3u) << "a wait of more than 65535 ms goes in two";
}

}  // namespace
