/*  ASCII.C  --  the PC's character set, 32 characters to a row.
 *
 *  The arrow keys move the bar, Esc leaves.  A Turbo C program as it was
 *  written then: the same source builds for DOS and for Linux.
 */
#include <stdio.h>
#include <conio.h>
#include <dos.h>

#define LEFT    8               /* the frame's left column      */
#define TOP     4               /* and its top row              */
#define RIGHT   (LEFT + 66)
#define BOTTOM  (TOP + 13)

#define NORMAL  (YELLOW + (BLUE << 4))
#define LIT     (BLACK + (LIGHTGRAY << 4))

/* One character of the table.  putch would obey BEL, BS, LF and CR; a
   cell written with puttext shows every glyph. */
void cell(int code, int attr)
{
    unsigned char pair[2];
    int x = LEFT + 2 + (code % 32) * 2;
    int y = TOP + 2 + code / 32;

    pair[0] = (unsigned char) code;
    pair[1] = (unsigned char) attr;
    puttext(x, y, x, y, pair);
}

void line(int y, int left, int middle, int right)
{
    int x;

    gotoxy(LEFT, y);
    putch(left);
    for (x = LEFT + 1; x < RIGHT; x++)
        putch(middle);
    putch(right);
}

/* The status line is a window of its own, so that clreol stops at the frame. */
void status(int code)
{
    window(LEFT + 1, BOTTOM - 1, RIGHT - 1, BOTTOM - 1);
    textattr(NORMAL);
    gotoxy(2, 1);
    cprintf("Code %3d   %02Xh", code, code);
    clreol();
    window(1, 1, 80, 25);
}

int main(void)
{
    int code = 65, key, y;

    _setcursortype(_NOCURSOR);
    textattr(NORMAL);
    window(LEFT, TOP, RIGHT, BOTTOM);
    clrscr();
    window(1, 1, 80, 25);
    line(TOP, 201, 205, 187);
    for (y = TOP + 1; y < BOTTOM; y++) {
        gotoxy(LEFT, y);
        putch(186);
        gotoxy(RIGHT, y);
        putch(186);
    }
    line(BOTTOM - 2, 199, 196, 182);
    line(BOTTOM, 200, 205, 188);
    gotoxy(LEFT + 22, TOP);
    cputs(" The PC's character set ");
    for (y = 0; y < 256; y++) {
        cell(y, NORMAL);
        if (y % 32 == 31)
            delay(30);          /* row by row, as the screen shows them */
    }
    for (;;) {
        cell(code, LIT);
        status(code);
        key = getch();
        cell(code, NORMAL);
        if (key == 27)
            break;
        if (key == 0) {
            switch (getch()) {
            case 72: code = (code + 224) % 256; break;     /* up    */
            case 80: code = (code + 32) % 256;  break;     /* down  */
            case 75: code = (code + 255) % 256; break;     /* left  */
            case 77: code = (code + 1) % 256;   break;     /* right */
            }
        }
    }
    normvideo();
    _setcursortype(_NORMALCURSOR);
    gotoxy(1, BOTTOM + 2);
    printf("The last character was %d.\n", code);
    return 0;
}
