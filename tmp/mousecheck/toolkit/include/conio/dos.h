/* dos.h: the parts of Turbo C's <dos.h> that console programs call with conio.h: delay, and
   int86 for the BIOS video and keyboard services. A C89 and C++ header. */
#ifndef ZOKEDIT_DOS_H
#define ZOKEDIT_DOS_H

#ifdef __cplusplus
extern "C" {
#endif

/* Shows the screen, then waits that many milliseconds. */
void delay(unsigned milliseconds);

/* The registers as Turbo C lays them out: 16-bit words, whose low and high bytes the byte
   view overlays (al and ah are ax). cflag is the carry flag; flags the whole flags word. */
struct WORDREGS {
    unsigned short ax, bx, cx, dx, si, di, cflag, flags;
};
struct BYTEREGS {
    unsigned char al, ah, bl, bh, cl, ch, dl, dh;
};
union REGS {
    struct WORDREGS x;
    struct BYTEREGS h;
};

/* Calls a BIOS service. Provided: int 10h functions 01h (cursor shape), 02h (set position), 03h
   (read position and shape), 06h and 07h (scroll), 08h (read the cell at the cursor), 09h
   (write cells at the cursor), 0Eh (teletype), 0Fh (video mode); int 16h functions 00h-02h and
   10h-12h (keys and shift flags; the zero flag, bit 6 of flags, tells an empty buffer); int 33h
   functions 00h-08h by AX (the mouse driver: reset, show, hide, state, set position, presses,
   releases, ranges; AX is FFFFh after a reset that found a mouse, BX its buttons). Any other
   service writes a message saying so to the console and answers with the carry flag set.
   Answers AX after the call. */
int int86(int intno, union REGS* inregs, union REGS* outregs);

#ifdef __cplusplus
}
#endif

#endif
