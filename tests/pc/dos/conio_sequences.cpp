// The console library's sequences of the differential test. Each starts the library afresh, as a
// program does, since the fake front runs every sequence in one process.
#include "tests/pc/dos/conio_sequences.h"

#include <conio.h>
#include <dos.h>

#include "conio/conio_state.h"

namespace conio_sequences {

namespace {

// A screen of letters in attributes of their own, so that a scroll or a clip that goes wrong
// shows; through conio's own puttext.
void letters() {
    static unsigned char row[160];
    for (int y = 1; y <= 25; ++y) {
        for (int x = 0; x < 80; ++x) {
            row[x * 2] = static_cast<unsigned char>('a' + (x + y) % 26);
            row[x * 2 + 1] = static_cast<unsigned char>(0x40 + (x + 3 * y) % 48);
        }
        puttext(1, y, 80, y, row);
    }
}

}  // namespace

void output_in_a_window() {
    conio::power_on();
    letters();
    window(10, 5, 30, 9);
    textattr(0x1F);
    cputs("wraps at the right edge of the window");
    cputs("\r\nline feed\nbare, carriage\rreturn, back\b\b\bspace, bell\a.");
    cputs("\r\nscrolls\r\nwithin\r\nthe window\r\nonly");
    gotoxy(0, 1);  // outside the window: ignored
    gotoxy(22, 1);
    putch('!');
    window(0, 0, 90, 90);  // not on the screen: ignored
    gotoxy(21, 5);
    putch('#');  // the bottom right cell: the window scrolls once more
    window(60, 20, 80, 25);
    cprintf("%d x %d: %s\n", 21, 6, "the corner window");
}

void attributes_and_lines() {
    conio::power_on();
    letters();
    window(5, 3, 40, 12);
    textbackground(BLUE);
    textcolor(YELLOW);
    clrscr();
    cputs("yellow on blue");
    textcolor(BLINK + LIGHTRED);
    cputs(" blinking red");
    lowvideo();
    cputs(" low");
    highvideo();
    cputs(" high");
    textattr(0x2E);
    gotoxy(5, 4);
    cputs("line four");
    gotoxy(3, 4);
    clreol();
    gotoxy(1, 6);
    cputs("line six");
    gotoxy(1, 2);
    insline();
    gotoxy(1, 8);
    delline();
    normvideo();
    cputs("normal");
    textmode(C80);
    gotoxy(70, 25);
    cputs("whole");
}

void formats_and_rectangles() {
    conio::power_on();
    letters();
    gotoxy(2, 2);
    cprintf("%5d|%-5d|%05u|%x|%X|%c|%s|%.2s|%%", -42, 42, 42u, 0xBEEFu, 0xCAFEu, 'C', "str", "cut");
    gotoxy(2, 3);
    cprintf("%ld %lu %hd %3.1s", -100000L, 4000000000UL, 70000, "xyz");
    static unsigned char saved[20 * 5 * 2];
    gettext(10, 5, 29, 9, saved);
    puttext(50, 15, 69, 19, saved);
    movetext(1, 1, 30, 10, 5, 3);    // overlapping: the source as it was
    movetext(1, 1, 10, 10, 75, 20);  // off the screen: refused
    puttext(78, 24, 81, 25, saved);  // off the screen: refused
    gotoxy(1, 24);
    cprintf("%d %d %d", gettext(0, 1, 5, 5, saved), movetext(70, 1, 80, 1, 71, 2),
            puttext(1, 1, 1, 1, saved));
}

const std::uint16_t keys[] = {0x1E61,                                  // a
                              0x4BE0,                                  // grey Left: 0, then 75
                              0x0E08,                                  // Backspace
                              0x1C0D,                                  // Enter
                              0x3C00,                                  // F2
                              0x2064, 0x2E63, 0x0E08, 0x1F73, 0x1C0D,  // "ds" for cgets
                              0x0231, 0x0332, 0x3920, 0x0433, 0x1C0D,  // "12 3" for cscanf
                              0};

void keys_and_lines_read() {
    conio::power_on();
    int waiting = kbhit();
    int a = getch();
    int left_first = getch();
    int left_second = getch();
    int backspace = getch();
    int enter = getche();
    int f2 = getch();
    int f2_scan = getch();
    ungetch('u');
    int pushed = getch();
    gotoxy(1, 3);
    cprintf("%d %d %d %d %d %d %d %d %d", waiting, a, left_first, left_second, backspace, enter, f2,
            f2_scan, pushed);
    gotoxy(1, 5);
    char line[6] = {5};
    cgets(line);
    gotoxy(1, 6);
    cprintf("[%s] %d", line + 2, line[1]);
    gotoxy(1, 8);
    int first = 0, second = 0;
    int stored = cscanf("%d %d", &first, &second);
    gotoxy(1, 9);
    cprintf("%d %d %d %d", stored, first, second, getch());
}

void bios_calls() {
    conio::power_on();
    letters();
    union REGS r;
    r.h.ah = 0x02;
    r.h.bh = 0;
    r.h.dh = 10;
    r.h.dl = 20;
    int86(0x10, &r, &r);
    putch('@');
    r.h.ah = 0x09;
    r.h.al = '*';
    r.h.bl = 0x5A;
    r.x.cx = 5;
    int86(0x10, &r, &r);
    r.h.ah = 0x08;
    int86(0x10, &r, &r);
    unsigned char cell_char = r.h.al, cell_attr = r.h.ah;
    r.x.ax = 0x0602;  // two lines up in columns 40-59, rows 2-8, blanked in 1Eh
    r.x.bx = 0x1E00;
    r.x.cx = 0x0228;
    r.x.dx = 0x083B;
    int86(0x10, &r, &r);
    r.x.ax = 0x0701;
    r.x.bx = 0x7000;
    int86(0x10, &r, &r);
    r.x.ax = 0x0E00 | 'T';
    int86(0x10, &r, &r);
    r.x.ax = 0x0F00;
    int86(0x10, &r, &r);
    unsigned char mode = r.h.al, columns = r.h.ah;
    r.x.ax = 0x0100;
    r.x.cx = 0x0307;
    int86(0x10, &r, &r);
    r.x.ax = 0x0300;
    r.h.bh = 0;
    int86(0x10, &r, &r);
    gotoxy(1, 20);
    cprintf("%c %x %d %d %x %x", cell_char, cell_attr, mode, columns, r.x.cx, r.x.dx);
    r.x.ax = 0x1100;
    r.x.flags = 0;
    int86(0x16, &r, &r);
    cprintf(" %d", (r.x.flags & 0x40) != 0);
    gotoxy(1, 22);
    r.x.ax = 0x3000;  // DOS version: refused, and said so at the cursor
    int86(0x21, &r, &r);
    cprintf("%d", r.x.cflag);
    _setcursortype(_SOLIDCURSOR);
}

}  // namespace conio_sequences
