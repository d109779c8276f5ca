/* A conio program of the tests' own that mixes the C library's output with the console's:
   printf, puts and putchar must land at the conio cursor, in the order they are called, and
   move it, as on DOS and on a terminal. It waits for a key before it ends. */
#include <conio.h>
#include <stdio.h>

int main(void) {
    int x, y;
    textattr(0x1E);
    clrscr();
    gotoxy(5, 3);
    printf("printf %d", 42);
    cputs(" then cputs");
    gotoxy(1, 5);
    puts("puts line");
    putchar('!');
    printf("\nlast %s\n", "line");
    cputs("ready");
    x = wherex();
    y = wherey();
    cprintf(" at %d,%d", x, y);
    getch();
    return 0;
}
