// SCRDUMP NAME: writes the screen and the cursor to the file NAME (see screen_snapshot.inc), for
// a test to read once the program under test has ended.
        .code16
        .section .text, "ax"
        .globl _start
_start:
        movw    $0x81, %si              // the command tail: skip blanks, end the name at one
        movw    %si, %dx
1:      lodsb
        cmpb    $' ', %al
        jne     2f
        movw    %si, %dx
        jmp     1b
2:      cmpb    $' ', %al
        jbe     3f
        lodsb
        jmp     2b
3:      movb    $0, -1(%si)
        call    screen_snapshot
        movw    $0x4C00, %ax
        int     $0x21

#include "screen_snapshot.inc"
        .section .note.GNU-stack, "", @progbits
