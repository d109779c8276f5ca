// TICKS: appends the BIOS tick count (the doubleword at 0040:006Ch, 18.2 a second) to TICKS.LOG,
// so that a batch file that runs it between scenarios shows what each one took.
        .code16
        .section .text, "ax"
        .globl _start
_start:
        movw    $0x40, %ax
        movw    %ax, %es
        movl    %es:0x6C, %eax
        movl    %eax, ticks
        movw    $0x3D01, %ax            // open for writing, or create it
        movw    $log_name, %dx
        int     $0x21
        jnc     1f
        movw    $0x3C00, %ax
        xorw    %cx, %cx
        int     $0x21
        jc      9f
1:      movw    %ax, %bx
        movw    $0x4202, %ax            // to its end
        xorw    %cx, %cx
        xorw    %dx, %dx
        int     $0x21
        movw    $0x4000, %ax
        movw    $4, %cx
        movw    $ticks, %dx
        int     $0x21
        movb    $0x3E, %ah
        int     $0x21
9:      movw    $0x4C00, %ax
        int     $0x21

log_name:
        .asciz  "TICKS.LOG"
ticks:
        .long   0
        .section .note.GNU-stack, "", @progbits
