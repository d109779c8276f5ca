/* GUESS.C -- guess the number.  Turbo C 2.0 */
#include <stdio.h>
#include <conio.h>

int secret = 37;

main()
{
    int guess, tries = 0;
    char line[8];

    clrscr();
    printf("Guess my number (1-99).\n");
    do {
        printf("Your guess: ");
        line[0] = 6;
        cgets(line);
        guess = atoi(line + 2);
        tries++;
        cputs("\r\n");
        if (guess < secret) cputs("  too small\r\n");
        if (guess > secret) cputs("  too big\r\n");
    } while (guess != secret);
    textcolor(YELLOW + BLINK);
    cprintf("Right in %d tries!", tries);
    normvideo();
    cprintf("\nPress a key");
    getch();
    return 0;
}
