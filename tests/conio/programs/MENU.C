/*  MENU.C  --  a menu bar you move with the arrow keys.
 *  Turbo C 2.0:  tcc menu.c
 */
#include <stdio.h>
#include <conio.h>

#define ITEMS 4

char items[ITEMS][12] = { "New game", "Load game", "Options", "Quit" };

void box(int left, int top, int right, int bottom)
{
    int x, y;

    gotoxy(left, top);
    putch(0xC9);
    for (x = left + 1; x < right; x++) putch(0xCD);
    putch(0xBB);
    for (y = top + 1; y < bottom; y++) {
        gotoxy(left, y);  putch(0xBA);
        gotoxy(right, y); putch(0xBA);
    }
    gotoxy(left, bottom);
    putch(0xC8);
    for (x = left + 1; x < right; x++) putch(0xCD);
    putch(0xBC);
}

void show(int current)
{
    int i;

    for (i = 0; i < ITEMS; i++) {
        gotoxy(3, 4 + i);
        if (i == current) textattr(WHITE + (RED << 4));
        else textattr(BLACK + (CYAN << 4));
        cprintf(" %-10s ", items[i]);
    }
}

int main(void)
{
    int current = 0, key;

    textmode(C80);
    _setcursortype(_NOCURSOR);
    window(30, 8, 50, 16);
    textbackground(CYAN);
    textcolor(BLACK);
    clrscr();
    window(1, 1, 80, 25);
    box(29, 7, 51, 17);
    window(30, 8, 50, 16);
    gotoxy(6, 1);
    cputs("MAIN MENU");
    gotoxy(1, 2);
    cputs("픔컴컴컴컴컴컴컴컴컴�");
    for (;;) {
        show(current);
        key = getch();
        if (key == 0) {
            key = getch();
            if (key == 72 && current > 0) current--;
            if (key == 80 && current < ITEMS - 1) current++;
        } else if (key == 13) {
            break;
        } else if (key == 27) {
            current = ITEMS - 1;
            break;
        }
    }
    window(1, 1, 80, 25);
    normvideo();
    _setcursortype(_NORMALCURSOR);
    gotoxy(1, 20);
    cprintf("You chose: %s\r\n", items[current]);
    printf("Bye.\n");
    return 0;
}
