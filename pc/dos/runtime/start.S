// The .COM's entry at 100h. DOS loads the program into one segment (CS = DS = ES = SS) with the
// stack at its top; the start-up zeroes the program's uninitialised data, checks that the stack
// has its room, and calls main with a 32-bit call, since code compiled for 16-bit real mode with
// a 32-bit ABI returns with a 32-bit ret.
        .code16
        // The command tail in the program segment prefix: its length, then the text up to a CR.
        .globl  dos_command_tail
        .set    dos_command_tail, 0x80

        .section .text.dos_start, "ax"
        .globl _start
_start:
        // DOS gives less than a whole segment when memory is short: SP then sits lower and the
        // stack would grow into the data.
        movw    $__stack_floor, %ax
        cmpw    %ax, %sp
        jb      no_room
        // Ctrl-C and Ctrl-Break are keys like any other, as on the terminal: no DOS call ends the
        // program in the middle of a file's replacement. A critical error (a drive not ready, a
        // write-protected disk) fails the call that met it instead of asking Abort, Retry, Fail
        // over the screen; the editor reports it like any failed write. DOS puts both vectors
        // back from the program segment prefix at exit.
        movw    $0x2523, %ax
        movw    $ignore_break, %dx
        int     $0x21
        movw    $0x2524, %ax
        movw    $fail_critical_error, %dx
        int     $0x21
        cld
        movw    $__bss_start, %di
        movw    $__bss_end, %cx
        subw    %di, %cx
        xorb    %al, %al
        rep stosb
        calll   main
        movb    $0x4C, %ah
        int     $0x21
ignore_break:
        iret
fail_critical_error:
        movb    $3, %al
        iret
no_room:
        movw    $no_room_message, %dx
        movb    $0x09, %ah
        int     $0x21
        movw    $0x4C01, %ax
        int     $0x21

        .section .note.GNU-stack, "", @progbits

        .section .rodata.dos_start, "a"
no_room_message:
        .ascii  "Not enough memory.\r\n$"
