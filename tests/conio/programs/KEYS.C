/* KEYS.C -- show the codes of the keys you press.  Turbo C 2.0 */
#include <conio.h>
#include <dos.h>

char saved[22 * 5 * 2];

main()
{
    int c, ticks = 0;
    union REGS r;

    clrscr();
    cputs("Press keys, Esc ends.");
    window(1, 3, 40, 8);
    for (;;) {
        while (!kbhit()) {
            delay(10);
            ticks++;
        }
        c = getch();
        if (c == 27) break;
        if (c == 0) cprintf("\r\nextended %d", getch());
        else cprintf("\r\nkey %d", c);
    }
    window(1, 1, 80, 25);
    gettext(30, 10, 51, 14, saved);
    window(30, 10, 51, 14);
    textattr(YELLOW + (BLUE << 4));
    clrscr();
    gotoxy(3, 3);
    cputs("Any key goes on");
    getch();
    window(1, 1, 80, 25);
    puttext(30, 10, 51, 14, saved);
    r.h.ah = 3;
    r.h.bh = 0;
    int86(0x10, &r, &r);
    gotoxy(1, 20);
    normvideo();
    cprintf("cursor was at row %d, column %d", r.h.dh, r.h.dl);
    gotoxy(1, 21);
    r.h.ah = 0x2A;
    int86(0x21, &r, &r);
    if (r.x.cflag) cputs("no date from DOS here");
    gotoxy(1, 22);
}
