// MOUSFEED FILE.MOU: a mouse driver that answers int 33h from a script, so that the unmodified
// program is tested with mouse events. FILE.MOU holds events of three little-endian words each:
// the position in the driver's virtual units (x, y) and the buttons down (bit 0 left, 1 right,
// 2 middle). The program stays resident with an int 33h handler (functions 00h reset, 03h
// status, 05h and 06h press and release counts; 01h, 02h, 04h, 07h and 08h are taken and do
// nothing, since no pointer is drawn) and an int 16h hook: while events are left, each test for
// a keystroke (01h, 11h) moves the mouse to the next event and answers "no key", so that the
// program, which polls the two in turn, sees every event before the keys of the scenario come.
// Once resident it answers every later program's int 33h: a batch runs its mouse scenarios last.
#include "command_tail.inc"
#include "resident.inc"
        .code16
        .set    max_events, 1024
        .section .text, "ax"
        .globl _start
_start:
        jmp     install

// ---- Resident part ---------------------------------------------------------------------------
old_keyboard:
        .long   0
event_next:
        .word   0                       // offset of the next event in events
event_end:
        .word   0
mouse_x:
        .word   320
mouse_y:
        .word   96
mouse_buttons:
        .word   0
// Per button 0-2: presses, releases, and where the last of each was.
press_count:
        .word   0, 0, 0
press_x:
        .word   0, 0, 0
press_y:
        .word   0, 0, 0
release_count:
        .word   0, 0, 0
release_x:
        .word   0, 0, 0
release_y:
        .word   0, 0, 0

mouse_handler:
        pushw   %si
        pushw   %ds
        pushw   %cs
        popw    %ds
        cmpw    $0x0000, %ax
        je      reset
        cmpw    $0x0003, %ax
        je      status
        cmpw    $0x0005, %ax
        je      presses
        cmpw    $0x0006, %ax
        je      releases
        jmp     mouse_done
reset:
        movw    $0xFFFF, %ax
        movw    $3, %bx
        xorw    %si, %si
1:      movw    $0, press_count(%si)
        movw    $0, release_count(%si)
        addw    $2, %si
        cmpw    $6, %si
        jb      1b
        jmp     mouse_done
status:
        movw    mouse_buttons, %bx
        movw    mouse_x, %cx
        movw    mouse_y, %dx
        jmp     mouse_done
presses:
        xorw    %si, %si                // the count tables lie one after another, so the
        jmp     counts                  // releases' are 18 bytes further on
releases:
        movw    $18, %si
counts:
        xorw    %ax, %ax
        cmpw    $2, %bx                 // a button the mouse lacks: nothing
        ja      1f
        addw    %bx, %si
        addw    %bx, %si
        movw    press_count(%si), %ax
        movw    $0, press_count(%si)
        movw    press_x(%si), %cx
        movw    press_y(%si), %dx
1:      movw    %ax, %bx
        movw    mouse_buttons, %ax
mouse_done:
        popw    %ds
        popw    %si
        iret

// The next event: the buttons that changed count a press or a release at its position.
next_event:
        pushaw
        movw    event_next, %si
        movw    (%si), %cx              // x
        movw    2(%si), %dx             // y
        movw    4(%si), %ax             // buttons now
        addw    $6, %si
        movw    %si, event_next
        movw    %cx, mouse_x
        movw    %dx, mouse_y
        movw    mouse_buttons, %bx
        movw    %ax, mouse_buttons
        xorw    %si, %si                // the button's offset in the tables
        movw    $1, %di                 // its bit
2:      testw   %di, %ax
        jz      3f
        testw   %di, %bx
        jnz     4f
        incw    press_count(%si)        // down now, up before
        movw    %cx, press_x(%si)
        movw    %dx, press_y(%si)
        jmp     4f
3:      testw   %di, %bx
        jz      4f
        incw    release_count(%si)      // up now, down before
        movw    %cx, release_x(%si)
        movw    %dx, release_y(%si)
4:      shlw    $1, %di
        addw    $2, %si
        cmpw    $6, %si
        jb      2b
        popaw
        ret

keyboard_handler:
        cmpb    $0x01, %ah
        je      1f
        cmpb    $0x11, %ah
        jne     2f
1:      pushw   %ds
        pushw   %cs
        popw    %ds
        pushw   %ax
        movw    event_next, %ax
        cmpw    event_end, %ax
        popw    %ax
        jae     3f
        call    next_event
        popw    %ds
        pushw   %bp                     // no key: the zero flag set in the flags IRET takes back
        movw    %sp, %bp
        orw     $0x0040, 6(%bp)
        popw    %bp
        iret
3:      popw    %ds
2:      ljmp    *%cs:old_keyboard

events:
        .space  max_events * 6
resident_end:

// ---- Transient part: read the script, install ------------------------------------------------
install:
        cld
        first_word_of_command_tail      // DX: the name
        movw    $0x3D00, %ax
        int     $0x21
        jc      failed
        movw    %ax, %bx
        movb    $0x3F, %ah
        movw    $max_events * 6, %cx
        movw    $events, %dx
        int     $0x21
        jc      failed
        movw    $events, event_next
        addw    $events, %ax
        movw    %ax, event_end
        movb    $0x3E, %ah
        int     $0x21
        hook_vector 0x16, keyboard_handler, old_keyboard
        movw    $0x2533, %ax            // int 33h is all its own: no driver is called under it
        movw    $mouse_handler, %dx
        int     $0x21
        stay_resident
failed:
        fail_with failed_message

failed_message:
        .ascii  "MOUSFEED: cannot read the script\r\n$"
        .section .note.GNU-stack, "", @progbits
