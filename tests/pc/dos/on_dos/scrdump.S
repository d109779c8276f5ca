// SCRDUMP NAME: writes the screen and the cursor to the file NAME (see screen_snapshot.inc), for
// a test to read once the program under test has ended.
#include "command_tail.inc"
        .code16
        .section .text, "ax"
        .globl _start
_start:
        first_word_of_command_tail      // DX: the name
        call    screen_snapshot
        movw    $0x4C00, %ax
        int     $0x21

#include "screen_snapshot.inc"
        .section .note.GNU-stack, "", @progbits
