// The renderer's output for small screens: what is sent, what is not, and in which form.
#include "pc/terminal/screen/renderer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/param_names.h"

namespace {

using terminal_capabilities::colour_mode;

class Renderer : public ::testing::Test {
  protected:
    std::uint8_t page[4000];
    bool written[2000];
    renderer::screen scr;
    renderer::terminal term;
    terminal_capabilities::capabilities caps = {colour_mode::ansi16, false, 80, 25};

    void SetUp() override {
        for (int i = 0; i < 4000; i += 2) {
            page[i] = ' ';
            page[i + 1] = 7;
        }
        std::memset(written, 0, sizeof written);
        scr = {page, written, 0, 0, 6, 7, false};
        renderer::start(&term, true, 0, 0);
        // The first present shows the PC's cursor (FirstPresentShowsThePowerOnCursor); the
        // tests start from there.
        present();
    }

    void put(int x, int y, const char* text, std::uint8_t attr) {
        for (; *text; ++text, ++x) {
            page[(y * 80 + x) * 2] = static_cast<std::uint8_t>(*text);
            page[(y * 80 + x) * 2 + 1] = attr;
            written[y * 80 + x] = true;
        }
    }

    std::string present() { return renderer::present(scr, &term, caps); }
};

TEST_F(Renderer, UntouchedScreenSendsNothing) {
    EXPECT_EQ(present(), "");
    // Cells in their power-on state that were never written stay unsent, too.
    EXPECT_EQ(present(), "");
}

TEST_F(Renderer, OneCellIsPositionedColouredAndTheCursorPutBack) {
    put(3, 2, "A", 0x1F);
    // Home is CUP with both parameters left out.
    EXPECT_EQ(present(), "\x1b[3;4H\x1b[;97;44mA\x1b[H");
    EXPECT_EQ(present(), "");
}

TEST_F(Renderer, ContiguousRunNeedsOneMove) {
    put(10, 5, "ABC", 7);
    scr.cursor_x = 13;
    scr.cursor_y = 5;
    // The run ends where the cursor belongs: no move after it either.
    EXPECT_EQ(present(), "\x1b[6;11H\x1b[mABC");
}

TEST_F(Renderer, OnlyChangedCellsAreSentAgain) {
    put(10, 5, "ABCDE", 7);
    present();
    put(11, 5, "B", 7);  // written again with the same content
    put(13, 5, "x", 7);
    EXPECT_EQ(present(), "\x1b[6;14Hx\x1b[H");
    put(13, 5, "x", 0x70);  // same character, new attribute
    EXPECT_EQ(present(), "\x1b[6;14H\x1b[30;47mx\x1b[H");
}

TEST_F(Renderer, ForgottenTerminalGetsEveryWrittenCellAgain) {
    put(0, 0, "AB", 7);
    put(5, 1, "C", 7);
    present();
    renderer::forget(&term);
    // From the end of AB a line feed and three columns right are shorter than CUP.
    EXPECT_EQ(present(), "\x1b[H\x1b[mAB\n\x1b[3CC\x1b[H");
}

TEST_F(Renderer, LastColumnIsFollowedByAnExplicitMove) {
    // After column 80 the terminal may be holding a pending wrap: the next cell, even the one
    // that follows in the buffer, is positioned explicitly.
    put(78, 0, "AB", 7);
    put(0, 1, "C", 7);
    EXPECT_EQ(present(), "\x1b[78C\x1b[mAB\x1b[2HC\x1b[H");
}

TEST_F(Renderer, AttributesThatLookTheSameSendNoEmptySgr) {
    // Yellow on blue and white on red are both reverse video without intensity on a monochrome
    // terminal: an empty SGR between them would be SGR 0 and drop the reverse video.
    caps.colours = colour_mode::monochrome;
    put(0, 0, "A", 0x16);
    put(1, 0, "B", 0x47);
    scr.cursor_x = 2;
    EXPECT_EQ(present(), "\x1b[;7mAB");
}

struct move_case {
    int from_x, from_y, to_x, to_y;
    const char* expected;
};

void PrintTo(const move_case& c, std::ostream* os) {
    *os << "from " << c.from_x << " " << c.from_y << " to " << c.to_x << " " << c.to_y;
}

class RendererMoves : public Renderer, public ::testing::WithParamInterface<move_case> {};

// The cursor alone moves, from a position the terminal is known to hold.
TEST_P(RendererMoves, CursorTakesTheShortestWay) {
    const move_case& c = GetParam();
    scr.cursor_x = c.from_x;
    scr.cursor_y = c.from_y;
    present();
    scr.cursor_x = c.to_x;
    scr.cursor_y = c.to_y;
    EXPECT_EQ(present(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, RendererMoves,
    ::testing::Values(move_case{5, 3, 5, 3, ""},             // already there
                      move_case{5, 3, 6, 3, "\x1b[C"},       // CUF, count left out
                      move_case{5, 3, 17, 3, "\x1b[12C"},    // CUF with a count
                      move_case{5, 3, 4, 3, "\b"},           // a backspace
                      move_case{5, 3, 2, 3, "\b\b\b"},       // backspaces up to CUB's size
                      move_case{50, 3, 40, 3, "\x1b[10D"},   // CUB
                      move_case{40, 3, 0, 3, "\r"},          // carriage return
                      move_case{40, 3, 1, 3, "\r\x1b[C"},    // CR, then right
                      move_case{5, 3, 5, 4, "\n"},           // a line feed keeps the column
                      move_case{5, 3, 5, 6, "\n\n\n"},       // line feeds up to CUD's size
                      move_case{5, 3, 5, 10, "\x1b[7B"},     // CUD
                      move_case{5, 3, 5, 2, "\x1bM"},        // reverse index, shorter than CUU
                      move_case{5, 3, 5, 1, "\x1b[2A"},      // CUU
                      move_case{5, 20, 5, 2, "\x1b[3d"},     // VPA: row 3 is shorter than up 18
                      move_case{60, 3, 5, 3, "\x1b[6G"},     // CHA: shorter than CR and CUF
                      move_case{9, 3, 0, 4, "\n\r"},         // the next line's start
                      move_case{79, 0, 0, 24, "\x1b[25H"},   // CUP, column left out
                      move_case{70, 20, 3, 2, "\x1b[3;4H"},  // CUP: shorter than CUU+CR+CUF
                      move_case{30, 10, 0, 0, "\x1b[H"}),
    param_names::printed());  // home

TEST_F(Renderer, FewUnchangedCellsBetweenChangesAreWrittenAgainInsteadOfSkipped) {
    put(10, 5, "X:12( 1)", 0x1F);
    present();
    put(13, 5, "3", 0x1F);
    put(16, 5, "2", 0x1F);
    scr.cursor_x = 12;
    scr.cursor_y = 3;
    // "( " again is two bytes, CUF over them four.
    EXPECT_EQ(present(), "\x1b[6;14H3( 2\x1b[4;13H");
}

TEST_F(Renderer, CellsInAnotherColourOrNeverWrittenAreSkippedNotWrittenAgain) {
    put(10, 5, "AB", 7);
    put(12, 5, "C", 0x1F);
    put(14, 5, "D", 7);  // column 13 was never written: what the terminal shows there stays
    // Right to left, D before ABC, saves a change of colours.
    EXPECT_EQ(present(), "\x1b[6;15H\x1b[mD\x1b[5DAB\x1b[97;44mC\x1b[H");
    put(10, 5, "a", 7);
    put(14, 5, "d", 7);
    put(11, 6, "e", 7);
    scr.cursor_x = 15;
    scr.cursor_y = 5;
    // C's colours are still set: d first, then back to a; up one row by reverse index.
    EXPECT_EQ(present(), "\x1b[6;15H\x1b[39;49md\x1b[5Da\ne\x1bM\x1b[3C");
}

// The status line's update seen from the field: straight down, then over the one unchanged cell
// before the change, is shorter than going there by CUP.
TEST_F(Renderer, AMoveUpOrDownThenOverUnchangedCellsCanBeatCup) {
    put(10, 22, "X:12( 1)", 0x1F);
    scr.cursor_x = 12;
    scr.cursor_y = 2;
    present();
    put(13, 22, "3", 0x1F);
    put(16, 22, "2", 0x1F);
    scr.cursor_x = 13;
    EXPECT_EQ(present(), "\x1b[20B13( 2\x1b[3;14H");
}

TEST_F(Renderer, OnlyTheChangedSpansAreLookedAt) {
    std::uint8_t from[25], to[25];
    std::memset(from, 80, sizeof from);
    std::memset(to, 0, sizeof to);
    scr.changed_from = from;
    scr.changed_to = to;
    put(0, 0, "AB", 7);
    put(0, 2, "C", 7);
    // Nothing marked: nothing is looked at.
    EXPECT_EQ(present(), "");
    from[0] = 0, to[0] = 2;
    from[2] = 0, to[2] = 1;
    EXPECT_EQ(present(), "\x1b[mAB\n\n\rC\x1b[H");
    put(1, 0, "b", 7);
    put(0, 2, "c", 7);
    from[0] = 80, to[0] = 0;
    // Row 0 is not marked: its change is not seen.
    EXPECT_EQ(present(), "\n\nc\x1b[H");
    from[2] = 80, to[2] = 0;
    EXPECT_EQ(present(), "");
    // Forgotten: every written cell again, marked or not.
    renderer::forget(&term);
    EXPECT_EQ(present(), "\x1b[H\x1b[mAb\n\n\rc\x1b[H");
}

struct attr_case {
    colour_mode mode;
    std::uint8_t first, second;
    const char* expected;  // both cells, side by side
};

void PrintTo(const attr_case& c, std::ostream* os) {
    static const char* const modes[] = {"16 colours", "truecolor", "Linux console", "monochrome"};
    *os << modes[static_cast<int>(c.mode)] << std::hex << " " << int(c.first) << "h then "
        << int(c.second) << "h";
}

class RendererColours : public Renderer, public ::testing::WithParamInterface<attr_case> {};

TEST_P(RendererColours, SendsTheAttributeThenOnlyItsChanges) {
    const attr_case& c = GetParam();
    caps.colours = c.mode;
    put(0, 0, "a", c.first);
    put(1, 0, "b", c.second);
    scr.cursor_x = 2;
    EXPECT_EQ(present(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, RendererColours,
    ::testing::Values(
        // 16 colours: bright foregrounds are 90-97, red and blue swapped from the adapter's order.
        attr_case{colour_mode::ansi16, 0x1F, 0x1F, "\x1b[;97;44mab"},
        attr_case{colour_mode::ansi16, 0x04, 0x01, "\x1b[;31;40ma\x1b[34mb"},
        attr_case{colour_mode::ansi16, 0x1F, 0x1E, "\x1b[;97;44ma\x1b[93mb"},
        attr_case{colour_mode::ansi16, 0x1E, 0x6E, "\x1b[;93;44ma\x1b[43mb"},
        // Light grey on black is the terminal's own normal text, blinking or not.
        attr_case{colour_mode::ansi16, 0x07, 0x87, "\x1b[ma\x1b[5mb"},
        attr_case{colour_mode::ansi16, 0x17, 0x07, "\x1b[;37;44ma\x1b[39;49mb"},
        attr_case{colour_mode::ansi16, 0x07, 0x70, "\x1b[ma\x1b[30;47mb"},
        attr_case{colour_mode::ansi16, 0x8C, 0x0C, "\x1b[;91;40;5ma\x1b[25mb"},
        attr_case{colour_mode::ansi16, 0x00, 0x77, "\x1b[;30;40ma\x1b[37;47mb"},
        // Truecolor: the exact VGA palette, brown included.
        attr_case{colour_mode::truecolor, 0x1F, 0x06,
                  "\x1b[;38;2;255;255;255;48;2;0;0;170ma\x1b[38;2;170;85;0;48;2;0;0;0mb"},
        attr_case{colour_mode::truecolor, 0x07, 0x08, "\x1b[ma\x1b[38;2;85;85;85;48;2;0;0;0mb"},
        // Linux console: eight colours, bright as bold, and bold taken back with 22.
        attr_case{colour_mode::linux_vt, 0x1F, 0x17, "\x1b[;1;37;44ma\x1b[22mb"},
        attr_case{colour_mode::linux_vt, 0x07, 0x0C, "\x1b[ma\x1b[1;31;40mb"},
        attr_case{colour_mode::linux_vt, 0x8C, 0x84, "\x1b[;1;31;40;5ma\x1b[22mb"}),
    param_names::printed());

TEST_F(Renderer, CodePage437GlyphsGoOutAsUtf8) {
    const char text[] = {static_cast<char>(0xB1), static_cast<char>(0x01), 0};
    put(0, 0, text, 7);
    page[4] = 0x00;  // the NUL character shows as a space
    written[2] = true;
    scr.cursor_x = 3;
    EXPECT_EQ(present(), "\x1b[m\xE2\x96\x92\xE2\x98\xBA ");
}

TEST_F(Renderer, LinesAndShadesOutsideUtf8GoThroughTheGraphicsSetForOnePresent) {
    caps.charset = locale_charset::charset::ascii;
    const char text[] = {'\xB1', '\xB1', 'x', '\xC4', 0};
    put(0, 0, text, 7);
    scr.cursor_x = 4;
    // Back to the terminal's own set at the end, so that nothing after the program finds it
    // drawing lines.
    EXPECT_EQ(present(), "\x1b[m\x1b(0aa\x1b(Bx\x1b(0q\x1b(B");
}

struct shape_case {
    bool linux_cursor;
    std::uint8_t start, end;
    const char* expected;
    bool monochrome = false;
};

void PrintTo(const shape_case& c, std::ostream* os) {
    *os << "lines " << int(c.start) << " to " << int(c.end);
    if (c.monochrome) *os << " of 14";
    if (c.linux_cursor) *os << " on the Linux console";
}

class RendererCursor : public Renderer, public ::testing::WithParamInterface<shape_case> {};

TEST_P(RendererCursor, ShapeBecomesStyleOrHiding) {
    const shape_case& c = GetParam();
    caps.linux_cursor = c.linux_cursor;
    scr.shape_start = c.start;
    scr.shape_end = c.end;
    scr.monochrome = c.monochrome;
    renderer::start(&term, true, 0, 0);
    EXPECT_EQ(present(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, RendererCursor,
    ::testing::Values(
        shape_case{false, 6, 7, "\x1b[4 q\x1b[?25h"},          // two lines: underline
        shape_case{false, 7, 7, "\x1b[4 q\x1b[?25h"},          //
        shape_case{false, 12, 13, "\x1b[4 q\x1b[?25h"},        // reaching past the foot of the cell
        shape_case{false, 4, 7, "\x1b[2 q\x1b[?25h"},          // taller: block
        shape_case{false, 0, 13, "\x1b[2 q\x1b[?25h"},         //
        shape_case{false, 7, 6, "\x1b[2 q\x1b[?25h"},          // start below end
        shape_case{false, 0, 1, "\x1b[2 q\x1b[?25h"},          // thin, but at the top of the cell
        shape_case{false, 6, 7, "\x1b[2 q\x1b[?25h", true},    // mid-cell on a 14-line cell
        shape_case{false, 12, 13, "\x1b[4 q\x1b[?25h", true},  // foot of a 14-line cell
        shape_case{false, 0x26, 7, "\x1b[?25l"},               // bit 5: hidden, style untouched
        shape_case{true, 6, 7, "\x1b[?2c\x1b[?25h"},           // the Linux console's own form
        shape_case{true, 0, 7, "\x1b[?8c\x1b[?25h"}, shape_case{true, 0x20, 0, "\x1b[?25l"}),
    param_names::printed());

TEST_F(Renderer, FirstPresentShowsThePowerOnCursor) {
    // Whatever the terminal's cursor was before (hidden, a block), it becomes the PC's: the
    // underline of scan lines 6-7, shown.
    renderer::start(&term, true, 0, 0);
    EXPECT_EQ(present(), "\x1b[4 q\x1b[?25h");
    EXPECT_EQ(present(), "");
    EXPECT_EQ(renderer::reset_sequence(term, caps), "\x1b[m\x1b[0 q\x1b[?25h");
    // A program that hides it at once never shows it.
    renderer::start(&term, true, 0, 0);
    scr.shape_start = 0x26;
    EXPECT_EQ(present(), "\x1b[?25l");
    EXPECT_EQ(present(), "");
}

TEST_F(Renderer, HiddenCursorComesBackInItsStyle) {
    scr.shape_start = 0x26;
    EXPECT_EQ(present(), "\x1b[?25l");
    EXPECT_EQ(present(), "");
    scr.shape_start = 0;
    scr.cursor_x = 4;
    EXPECT_EQ(present(), "\x1b[2 q\x1b[4C\x1b[?25h");
    EXPECT_EQ(present(), "");
}

TEST_F(Renderer, ResetPutsBackTheDefaultStyleOnlyAfterOneWasSent) {
    present();
    EXPECT_EQ(renderer::reset_sequence(term, caps), "\x1b[m\x1b[0 q\x1b[?25h");
    caps.linux_cursor = true;
    EXPECT_EQ(renderer::reset_sequence(term, caps), "\x1b[m\x1b[?0c\x1b[?25h");
}

// The way back leaves the cursor at the start of the row below the lowest row drawn (a line feed
// from that row, which scrolls when it is the terminal's last); a blank in the PC's normal
// attribute, the terminal's own blank, is not drawn.
TEST_F(Renderer, ResetLeavesTheCursorBelowTheLowestRowDrawn) {
    const std::string back = "\x1b[m\x1b[0 q\x1b[?25h";
    EXPECT_EQ(renderer::reset_sequence(term, caps), back);
    put(0, 5, "x", 0x1F);
    put(0, 3, "y", 0x1F);
    present();
    EXPECT_EQ(renderer::reset_sequence(term, caps), back + "\x1b[6H\n");
    put(0, 20, "          ", 0x07);
    present();
    EXPECT_EQ(renderer::reset_sequence(term, caps), back + "\x1b[6H\n");
    put(0, 24, "z", 0x70);
    present();
    EXPECT_EQ(renderer::reset_sequence(term, caps), back + "\x1b[25H\n");
    // Blanked again: the lowest row drawn goes back up.
    put(0, 24, " ", 0x07);
    put(0, 5, " ", 0x07);
    present();
    EXPECT_EQ(renderer::reset_sequence(term, caps), back + "\x1b[4H\n");
}

// At a normal exit the last present left the terminal known: only what differs from its own
// looks goes back, and the cursor goes below the drawing the shortest way.
TEST_F(Renderer, ExitPutsBackOnlyWhatDiffers) {
    const std::string style = "\x1b[0 q";
    put(0, 23, "status", 0x1F);
    put(11, 2, "x", 0x1F);
    scr.cursor_x = 11;
    scr.cursor_y = 2;
    present();
    // In a colour, far above the lowest row drawn: the reset, CUP, a line feed.
    EXPECT_EQ(renderer::exit_sequence(term, caps), "\x1b[m" + style + "\x1b[24H\n");

    scr.cursor_y = 21;
    present();
    EXPECT_EQ(renderer::exit_sequence(term, caps), "\x1b[m" + style + "\r\n\n\n");
    scr.cursor_x = 0;
    scr.cursor_y = 23;
    present();
    EXPECT_EQ(renderer::exit_sequence(term, caps), "\x1b[m" + style + "\n");
    // Below the drawing: back up by a count.
    scr.cursor_y = 24;
    put(0, 24, " ", 0x07);
    present();
    EXPECT_EQ(renderer::exit_sequence(term, caps), style + "\x1b[A\n");
    // Hidden: shown again.
    scr.shape_start = 0x26;
    present();
    EXPECT_EQ(renderer::exit_sequence(term, caps), style + "\x1b[?25h\x1b[A\n");
    // Whatever is not known (after a resize, say): the whole way back.
    renderer::forget(&term);
    EXPECT_EQ(renderer::exit_sequence(term, caps), renderer::reset_sequence(term, caps));
}

// Where the terminal takes a cursor colour: the foreground of the cell under the cursor, sent as
// it changes; over the PC's normal text the terminal's own; given back at the end.
TEST_F(Renderer, CursorTakesTheForegroundOfItsCell) {
    caps.cursor_colour = true;
    put(0, 0, "ab", 0x1E);
    put(2, 0, "c", 0x07);
    scr.cursor_x = 0;
    EXPECT_EQ(present(), "\x1b[;93;44mab\x1b[39;49mc\x1b]12;#ffff55\x07\r");
    scr.cursor_x = 1;
    EXPECT_EQ(present(), "\x1b[C");
    scr.cursor_x = 2;
    EXPECT_EQ(present(), "\x1b]112\x07\x1b[C");
    EXPECT_EQ(renderer::reset_sequence(term, caps), "\x1b[m\x1b[0 q\x1b]112\x07\x1b[?25h\x1b[H\n");
    // A hidden cursor has no colour to follow.
    scr.shape_start = 0x26;
    scr.cursor_x = 0;
    EXPECT_EQ(present(), "\x1b[?25l");
    // Without the terminal's word for it, never a colour.
    caps.cursor_colour = false;
    scr.shape_start = 6;
    EXPECT_EQ(present(), "\r\x1b[?25h");
}

TEST_F(Renderer, SmallerTerminalShowsTheTopLeftPart) {
    caps.columns = 80;
    caps.rows = 24;
    put(0, 23, "A", 7);
    put(0, 24, "B", 7);  // row 24 does not exist on this terminal
    scr.cursor_y = 23;
    scr.cursor_x = 1;
    EXPECT_EQ(present(), "\x1b[24H\x1b[mA");
    // A cursor on the missing row cannot be shown.
    scr.cursor_y = 24;
    EXPECT_EQ(present(), "\x1b[?25l");

    caps.columns = 40;
    renderer::forget(&term);
    put(39, 0, "CD", 7);  // column 40 is the last one shown
    scr.cursor_y = 0;
    scr.cursor_x = 0;
    EXPECT_EQ(present(), "\x1b[1;40H\x1b[mC\x1b[24HA\x1b[H\x1b[?25h");
}

TEST_F(Renderer, UnknownStartPositionIsMovedToOnce) {
    renderer::start(&term, false, 0, 0);
    // Unknown, so absolute even to where a relative move would have been shorter.
    EXPECT_EQ(present(), "\x1b[4 q\x1b[H\x1b[?25h");
    EXPECT_EQ(present(), "");
}

struct mono_case {
    std::uint8_t attr;
    const char* expected;
};

void PrintTo(const mono_case& c, std::ostream* os) {
    *os << "attribute " << std::hex << int(c.attr) << "h";
}

class RendererMonochrome : public Renderer, public ::testing::WithParamInterface<mono_case> {};

TEST_P(RendererMonochrome, AttributesAsAMonochromeAdapterShowsThem) {
    caps.colours = colour_mode::monochrome;
    put(0, 0, "A", GetParam().attr);
    scr.cursor_x = 1;
    EXPECT_EQ(present(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Attributes, RendererMonochrome,
                         ::testing::Values(mono_case{0x07, "\x1b[mA"},    // normal
                                           mono_case{0x0F, "\x1b[;1mA"},  // intensity: bold
                                           mono_case{0x01, "\x1b[;4mA"},  // the underline attribute
                                           mono_case{0x09, "\x1b[;1;4mA"},  // bright underline
                                           mono_case{0x11,
                                                     "\x1b[;7mA"},  // blue on blue is no underline
                                           mono_case{0x70, "\x1b[;7mA"},    // reverse video
                                           mono_case{0x1F, "\x1b[;1;7mA"},  // the editor's field
                                           mono_case{0x87, "\x1b[;5mA"},    // blink
                                           mono_case{0xF9, "\x1b[;1;7;5mA"}),
                         param_names::printed());  // all at once

TEST_F(Renderer, MonochromeSendsOnlyTheChangesAndNoColour) {
    caps.colours = colour_mode::monochrome;
    put(0, 0, "A", 0x1F);
    put(1, 0, "B", 0x01);
    put(2, 0, "C", 0x07);
    scr.cursor_x = 3;
    EXPECT_EQ(present(), "\x1b[;1;7mA\x1b[22;4;27mB\x1b[24mC");
}

}  // namespace
