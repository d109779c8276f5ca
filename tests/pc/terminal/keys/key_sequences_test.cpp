// The sequences that each terminal sends for the keys that type no character, with their
// Shift, Ctrl and Alt forms, fed whole and byte by byte.
#include "pc/terminal/keys/key_sequences.h"

#include <gtest/gtest.h>

#include "tests/pc/terminal/keys/decoded.h"

namespace {

// Each table pairs the bytes a terminal sends with the keystroke words they must become. A word
// holds the PC's scan code in its high byte and the character in its low byte, where 00 or E0
// stands for no character. An empty list means that the bytes are swallowed without a keystroke.
// The calls name no terminal and the same bytes recur between tables, so a meaning changed for one
// terminal has to hold for the others too.
TEST(KeySequences, Xterm) {
    // The modifier parameter is 1 plus the bits Shift 1, Alt 2 and Ctrl 4, and one of them picks
    // the word: in CSI 1;7A, 7 - 1 = 6 is Alt and Ctrl, which gives Alt-Up, 9800. Shift-Up has no
    // word of its own and stays 48E0. CSI 1;2R, Shift-F3 here, also has the form of a position
    // report for row 1, column 2.
    expect_decoded({
        {SS3 "P", {0x3B00}},
        {SS3 "Q", {0x3C00}},
        {SS3 "R", {0x3D00}},
        {SS3 "S", {0x3E00}},
        {CSI "15~", {0x3F00}},
        {CSI "17~", {0x4000}},
        {CSI "18~", {0x4100}},
        {CSI "19~", {0x4200}},
        {CSI "20~", {0x4300}},
        {CSI "21~", {0x4400}},
        {CSI "23~", {0x8500}},
        {CSI "24~", {0x8600}},
        {CSI "1;2P", {0x5400}},
        {CSI "1;5Q", {0x5F00}},
        {CSI "1;3S", {0x6B00}},
        {CSI "1;2R", {0x5600}},
        {CSI "1;5R", {0x6000}},
        {CSI "15;2~", {0x5800}},
        {CSI "21;5~", {0x6700}},
        {CSI "20;3~", {0x7000}},
        {CSI "23;2~", {0x8700}},
        {CSI "24;2~", {0x8800}},
        {CSI "23;5~", {0x8900}},
        {CSI "24;5~", {0x8A00}},
        {CSI "23;3~", {0x8B00}},
        {CSI "24;3~", {0x8C00}},
        // several modifiers: Alt, then Ctrl, then Shift
        {CSI "1;7A", {0x9800}},
        {CSI "1;6A", {0x8DE0}},
        {CSI "1;8P", {0x6800}},
        {CSI "1;4Q", {0x6900}},
        {CSI "A", {0x48E0}},
        {CSI "B", {0x50E0}},
        {CSI "C", {0x4DE0}},
        {CSI "D", {0x4BE0}},
        {CSI "H", {0x47E0}},
        {CSI "F", {0x4FE0}},
        {SS3 "A", {0x48E0}},
        {SS3 "D", {0x4BE0}},
        {SS3 "H", {0x47E0}},
        {SS3 "F", {0x4FE0}},
        {CSI "2~", {0x52E0}},
        {CSI "3~", {0x53E0}},
        {CSI "5~", {0x49E0}},
        {CSI "6~", {0x51E0}},
        {CSI "1;2A", {0x48E0}},
        {CSI "1;5A", {0x8DE0}},
        {CSI "1;5B", {0x91E0}},
        {CSI "1;5D", {0x73E0}},
        {CSI "1;5C", {0x74E0}},
        {CSI "1;5H", {0x77E0}},
        {CSI "1;5F", {0x75E0}},
        {CSI "5;5~", {0x84E0}},
        {CSI "6;5~", {0x76E0}},
        {CSI "2;5~", {0x92E0}},
        {CSI "3;5~", {0x93E0}},
        {CSI "1;3A", {0x9800}},
        {CSI "1;3B", {0xA000}},
        {CSI "1;3D", {0x9B00}},
        {CSI "1;3C", {0x9D00}},
        {CSI "1;3H", {0x9700}},
        {CSI "1;3F", {0x9F00}},
        {CSI "5;3~", {0x9900}},
        {CSI "6;3~", {0xA100}},
        {CSI "2;3~", {0xA200}},
        {CSI "3;3~", {0xA300}},
        {CSI "Z", {0x0F00}},
        {SS3 "2P", {0x5400}},  // older xterms put the modifier in SS3
    });
}

// The byte 7F is plain Backspace, 0E08, not Ctrl-Backspace. Shift-Delete keeps Delete's word, as
// the shifted arrows do.
TEST(KeySequences, VteAndKitty) {
    expect_decoded({
        {SS3 "P", {0x3B00}},
        {CSI "1;2P", {0x5400}},
        {CSI "1;5H", {0x77E0}},
        {CSI "13~", {0x3D00}},
        {CSI "13;2~", {0x5600}},  // kitty's F3, clear of CPR
        {CSI "1;5P", {0x5E00}},
        {CSI "3;2~", {0x53E0}},
        {"\x7F", {0x0E08}},
        {ESC "x", {0x2D00}},
        {CSI "1;3D", {0x9B00}},
    });
}

// CSI P is Delete only without parameters; with 1;2 before the P it is a function key again.
// Insert needs both its number and its final byte, so 4l and 5h give nothing.
TEST(KeySequences, StWithoutApplicationKeypad) {
    expect_decoded({
        {CSI "4h", {0x52E0}},    // Insert
        {CSI "P", {0x53E0}},     // Delete
        {CSI "1;2P", {0x5400}},  // Shift-F1 as ever
        {CSI "4l", {}},
        {CSI "5h", {}},
    });
}

// The final byte carries the modifier: $ is Shift, ^ is Ctrl and @ is both, where Ctrl wins. The
// numbers skip 27 and 30. Number 25 already means Shift-F3, so 25^ is Ctrl-F3, 6000. 23~ could be
// F11 or Shift-F1 and is read as F11.
TEST(KeySequences, Rxvt) {
    expect_decoded({
        {CSI "11~", {0x3B00}},
        {CSI "12~", {0x3C00}},
        {CSI "13~", {0x3D00}},
        {CSI "14~", {0x3E00}},
        {CSI "15~", {0x3F00}},
        // Shift adds ten: Shift-F1/F2 are F11/F12's numbers, Shift-F3..F10 are 25-34.
        {CSI "23~", {0x8500}},
        {CSI "25~", {0x5600}},
        {CSI "26~", {0x5700}},
        {CSI "28~", {0x5800}},
        {CSI "29~", {0x5900}},
        {CSI "31~", {0x5A00}},
        {CSI "32~", {0x5B00}},
        {CSI "33~", {0x5C00}},
        {CSI "34~", {0x5D00}},
        {CSI "23$", {0x8700}},
        {CSI "24$", {0x8800}},
        {CSI "11^", {0x5E00}},
        {CSI "21^", {0x6700}},
        {CSI "24^", {0x8A00}},
        {CSI "25^", {0x6000}},
        {CSI "23@", {0x8900}},
        {CSI "7~", {0x47E0}},
        {CSI "8~", {0x4FE0}},
        {CSI "7$", {0x47E0}},
        {CSI "7^", {0x77E0}},
        {CSI "8^", {0x75E0}},
        {CSI "3^", {0x93E0}},
        {CSI "5@", {0x84E0}},
        {CSI "2$", {0x52E0}},
        {CSI "a", {0x48E0}},
        {CSI "d", {0x4BE0}},
        {SS3 "a", {0x8DE0}},
        {SS3 "b", {0x91E0}},
        {SS3 "c", {0x74E0}},
        {SS3 "d", {0x73E0}},
        // Alt puts an ESC before the whole sequence
        {ESC CSI "A", {0x9800}},
        {ESC CSI "11~", {0x6800}},
        {ESC CSI "7~", {0x9700}},
        {ESC CSI "7^", {0x9700}},
        {ESC SS3 "P", {0x6800}},
        {ESC CSI "24~", {0x8C00}},
    });
}

// The console's F1 to F5 have a second bracket, which must not end the sequence: CSI [A is F1,
// while CSI A is Up.
TEST(KeySequences, TmuxScreenAndTheLinuxConsole) {
    expect_decoded({
        {CSI "1~", {0x47E0}},
        {CSI "4~", {0x4FE0}},
        {CSI "5~", {0x49E0}},
        {CSI "1;5A", {0x8DE0}},
        {SS3 "P", {0x3B00}},
        {CSI "[A", {0x3B00}},
        {CSI "[B", {0x3C00}},
        {CSI "[C", {0x3D00}},
        {CSI "[D", {0x3E00}},
        {CSI "[E", {0x3F00}},
        {CSI "17~", {0x4000}},
        {CSI "24~", {0x8600}},
        {CSI "A", {0x48E0}},
        {ESC CSI "[A", {0x6800}},
    });
}

// The low byte is the final byte less 40h: p (70h) gives 30h, the digit 0, and M (4Dh) gives 0Dh,
// Enter. With Alt the character goes, leaving A600.
TEST(KeySequences, KeypadInApplicationMode) {
    expect_decoded({
        {SS3 "M", {0xE00D}},
        {SS3 "j", {0x372A}},
        {SS3 "k", {0x4E2B}},
        {SS3 "m", {0x4A2D}},
        {SS3 "o", {0xE02F}},
        {SS3 "p", {0x5230}},
        {SS3 "y", {0x4939}},
        {ESC SS3 "M", {0xA600}},
    });
}

}  // namespace
