// The terminal's answers to the questions asked at start: where its cursor is (DSR 6n), whether
// Alt sends ESC (DECRQM for xterm's mode 1036), whether it speaks the kitty keyboard protocol
// (CSI ? u), and its device attributes (DA1), which every terminal answers and so ends the wait.
#pragma once

#include <cstddef>

namespace terminal_replies {

// What is asked, in that order: the device attributes last, since a terminal answers in order.
constexpr const char questions[] = "\x1b[?1036$p\x1b[?u\x1b[6n\x1b[c";

struct answers {
    bool position = false;  // x and y hold the cursor, 0-based
    int x = 0, y = 0;
    int meta_sends_escape = -1;   // DECRQM's answer for mode 1036: 0 unknown mode, 1 set, 2 reset,
                                  // 3 always set, 4 always reset; -1 no answer
    bool kitty_keyboard = false;  // the protocol is there (its flags now in kitty_flags)
    int kitty_flags = 0;
    bool device_attributes = false;  // DA1 came: no more answers will
};

// Takes every complete answer out of bytes[0..*count) (the bytes around them close up, *count
// shrinks: what is left is keys typed meanwhile) and notes it in found.
void take(unsigned char* bytes, std::size_t* count, answers* found);

// Asks the terminal the questions and waits a short time for the answers, until its device
// attributes come. Key bytes that arrive meanwhile are kept in keys (up to capacity; *count of
// them).
void ask(answers* found, unsigned char* keys, std::size_t capacity, std::size_t* count);

}  // namespace terminal_replies
