// KEYFEED FILE.KEY: queues the keystroke words of FILE.KEY (little-endian 16-bit words) for the
// next programs to read through int 16h. The first run stays resident with an int 16h hook that,
// before each read or test, tops the BIOS keyboard buffer up from the queue with function 05h,
// so that a scenario is not held to the 15 keys the buffer takes. Later runs hand their keys to
// the resident copy. The word FFFFh in the queue is a snapshot marker: once the program has
// taken every key before it and comes to read or test for the next, the screen and the cursor go
// to FILE.S1 (then FILE.S2, ...). A program that reads a key when none is left is ended with
// exit code 7Fh, so that a wrong scenario fails its test instead of hanging DOSBox.
#include "command_tail.inc"
        .code16
        .set    marker, 0xFFFF
        .set    queue_words, 2048
        .section .text, "ax"
        .globl _start
_start:
        jmp     install

// ---- Resident part ---------------------------------------------------------------------------
old_handler:
        .long   0
queue_head:
        .word   0
queue_count:
        .word   0
snapshot_name:
        .space  80
snapshot_digit:
        .word   0                       // offset of the digit in snapshot_name

handler:
        cmpw    $0xDA4B, %ax            // "is a copy resident?": AX 4B5Ah and ES its segment
        jne     1f
        movw    $0x4B5A, %ax
        pushw   %cs
        popw    %es
        iret
1:      cmpb    $0x00, %ah
        je      2f
        cmpb    $0x01, %ah
        je      2f
        cmpb    $0x10, %ah
        je      2f
        cmpb    $0x11, %ah
        jne     3f
2:      call    top_up
        cmpb    $0x00, %ah
        je      8f
        cmpb    $0x10, %ah
        jne     3f
8:      cmpw    $0, %cs:queue_count     // a read with nothing left would wait for ever:
        jne     3f                      // the program is ended instead, so the batch goes on
        pushw   %ax
        movb    $0x11, %ah
        call    call_bios
        popw    %ax
        jnz     3f
        pushw   %cs
        popw    %ds
        movw    $dry_message, %dx
        movb    $0x09, %ah
        int     $0x21
        movw    $0x4C7F, %ax
        int     $0x21
3:      ljmp    *%cs:old_handler

dry_message:
        .ascii  "KEYFEED: the program reads a key after the last one\r\n$"

// The BIOS's own function AH through the saved vector.
call_bios:
        pushf
        lcall   *%cs:old_handler
        ret

top_up:
        pushal
        pushw   %ds
        pushw   %es
        pushw   %cs
        popw    %ds
        sti
4:      cmpw    $0, queue_count
        je      6f
        movw    queue_head, %si
        addw    %si, %si
        movw    queue(%si), %cx
        cmpw    $marker, %cx
        jne     5f
        movb    $0x11, %ah              // the snapshot waits until the buffer is empty
        call    call_bios
        jnz     6f
        movw    $snapshot_name, %dx
        call    screen_snapshot
        movw    snapshot_digit, %bx
        incb    (%bx)
        jmp     7f
5:      movb    $0x05, %ah
        call    call_bios
        testb   %al, %al                // 1: the buffer is full
        jnz     6f
7:      incw    queue_head
        decw    queue_count
        jmp     4b
6:      popw    %es
        popw    %ds
        popal
        ret

#include "screen_snapshot.inc"

queue:
        .space  queue_words * 2
resident_end:

// ---- Transient part: read the key file, install or hand over ---------------------------------
install:
        cld
        first_word_of_command_tail      // DX: the name
        movw    %dx, key_file_name

        movw    $0xDA4B, %ax            // ES: the resident copy, or this program
        int     $0x16
        cmpw    $0x4B5A, %ax
        je      4f
        pushw   %cs
        popw    %es
4:      movw    $0x3D00, %ax
        int     $0x21
        jc      failed
        movw    %ax, %bx
        movb    $0x3F, %ah
        movw    $queue_words * 2, %cx
        movw    $file_buffer, %dx
        int     $0x21
        jc      failed
        shrw    $1, %ax
        movw    %ax, %es:queue_count
        movw    $0, %es:queue_head
        movb    $0x3E, %ah
        int     $0x21
        movw    %es:queue_count, %cx    // the words into the queue
        movw    $file_buffer, %si
        movw    $queue, %di
        rep movsw
        movw    key_file_name, %si      // FILE.KEY gives FILE.S1, FILE.S2, ...
        movw    $snapshot_name, %di
5:      lodsb
        stosb
        cmpb    $'.', %al
        je      6f
        testb   %al, %al
        jnz     5b
        movb    $'.', %es:-1(%di)
6:      movb    $'S', %al
        stosb
        movw    %di, %es:snapshot_digit
        movw    $'1', %ax               // the digit and the name's end
        stosw

        movw    %es, %ax
        movw    %cs, %bx
        cmpw    %ax, %bx
        jne     done                    // handed over to the resident copy
        movw    $0x3516, %ax
        int     $0x21
        movw    %bx, old_handler
        movw    %es, old_handler + 2
        movw    $0x2516, %ax
        movw    $handler, %dx
        int     $0x21
        movw    $0x3100, %ax            // stay resident: PSP and the resident part, paragraphs
        movw    $resident_end + 15, %dx
        shrw    $4, %dx
        int     $0x21
done:
        movw    $0x4C00, %ax
        int     $0x21
failed:
        movw    $failed_message, %dx
        movb    $0x09, %ah
        int     $0x21
        movw    $0x4C01, %ax
        int     $0x21

key_file_name:
        .word   0
failed_message:
        .ascii  "KEYFEED: cannot read the key file\r\n$"
file_buffer:
        .space  queue_words * 2
        .section .note.GNU-stack, "", @progbits
