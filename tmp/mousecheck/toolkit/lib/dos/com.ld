/* SPDX-License-Identifier: MIT */
/* A tiny-model .COM: code, data, the uninitialised data and the stack in one 64 KB segment,
   loaded at offset 100h after the program segment prefix. The stack's room and, when the build
   names one, the size limit of the file are checked here, at link time. */
OUTPUT_FORMAT(elf32-i386)
ENTRY(_start)

PROVIDE(com_size_limit = 0xFF00);
stack_room = 0x1000;

SECTIONS {
    . = 0x100;
    .text : { *(.text.dos_start) *(.text .text.*) }
    .rodata : { *(.rodata .rodata.*) }
    .data : { *(.data .data.*) }
    /* Nothing runs before main: a static constructor would be silently skipped. */
    .init_array : { *(.init_array .init_array.* .ctors .ctors.*) }
    __com_end = .;
    .bss (NOLOAD) : {
        __bss_start = .;
        *(.bss .bss.* COMMON)
        __bss_end = .;
    }
    __stack_floor = __bss_end + stack_room;
    /DISCARD/ : { *(.comment) *(.note*) *(.eh_frame*) *(.got*) *(.dynamic) }
}

ASSERT(SIZEOF(.init_array) == 0, "static constructors are not run on DOS")
ASSERT(__stack_floor <= 0xFFFE, "the stack has no room left in the 64 KB segment")
ASSERT(__com_end - 0x100 <= com_size_limit, "the .COM is larger than its size limit")
