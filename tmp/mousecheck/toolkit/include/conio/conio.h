/* conio.h: Turbo C's console library over the console toolkit, so that a text-mode program of
   the DOS years builds unchanged. Coordinates are 1-based, relative to the current text window
   (window, gotoxy, wherex, wherey) or to the screen (gettext, puttext, movetext, window's own
   arguments). Output goes to the screen directly, clipped to the window and scrolled within it,
   in the attribute that textattr, textcolor and textbackground set. A C89 and C++ header: no
   C++ types, and the C names whichever language includes it. */
#ifndef ZOKEDIT_CONIO_H
#define ZOKEDIT_CONIO_H

/* The C library has a gettext of its own (message catalogues, in libintl.h, which C++'s <locale>
   and <iostream> include too). Turbo C's goes by another name, so that the two never meet: the
   library's header comes first, so that an include of it after this one finds it done. */
#if defined(__has_include) && __STDC_HOSTED__
#if __has_include(<libintl.h>)
#include <libintl.h>
#endif
#endif
#undef gettext
#define gettext zokedit_conio_gettext

#ifdef __cplusplus
extern "C" {
#endif

/* The sixteen colours in the PC's order; backgrounds take the first eight. */
enum COLORS {
    BLACK, BLUE, GREEN, CYAN, RED, MAGENTA, BROWN, LIGHTGRAY,
    DARKGRAY, LIGHTBLUE, LIGHTGREEN, LIGHTCYAN, LIGHTRED, LIGHTMAGENTA, YELLOW, WHITE
};
/* Added to a foreground colour: the characters blink. */
#define BLINK 128

/* The modes textmode takes; LASTMODE is the one before the last textmode call. */
enum text_modes { LASTMODE = -1, BW40 = 0, C40 = 1, BW80 = 2, C80 = 3, MONO = 7, C4350 = 64 };

/* The cursor types of _setcursortype. */
#define _NOCURSOR 0
#define _SOLIDCURSOR 1
#define _NORMALCURSOR 2

/* What gettextinfo reports: the window (1-based screen coordinates), the current and the normal
   attribute, the video mode, the screen's size and the cursor relative to the window. */
struct text_info {
    unsigned char winleft;
    unsigned char wintop;
    unsigned char winright;
    unsigned char winbottom;
    unsigned char attribute;
    unsigned char normattr;
    unsigned char currmode;
    unsigned char screenheight;
    unsigned char screenwidth;
    unsigned char curx;
    unsigned char cury;
};

/* Kept for programs that set it; output always goes to the screen memory directly. */
extern int directvideo;

/* ---- The text window and the cursor ---- */

/* Makes the rectangle the text window and puts the cursor at its top left; a rectangle that is
   not on the screen, or has right < left or bottom < top, is ignored. */
void window(int left, int top, int right, int bottom);
/* Moves the cursor within the window; a position outside it is ignored. */
void gotoxy(int x, int y);
int wherex(void);
int wherey(void);
/* Blanks the window in the current attribute and puts the cursor at its top left. */
void clrscr(void);
/* Blanks from the cursor to the window's right edge; the cursor stays. */
void clreol(void);
/* Opens a blank line at the cursor's row, pushing the window's bottom line out; delline closes
   it, pulling a blank line in at the bottom. */
void insline(void);
void delline(void);
void gettextinfo(struct text_info* r);
/* Resets the window to the whole screen and the attribute to the normal one; the adapter keeps
   its own mode (80 x 25). */
void textmode(int newmode);
void _setcursortype(int cur_t);

/* ---- Attributes ---- */

void textattr(int newattr);
/* Foreground colour 0-15, plus BLINK; background colour 0-7. */
void textcolor(int newcolor);
void textbackground(int newcolor);
/* The foreground's intensity bit on and off, and the attribute found at the start again. */
void highvideo(void);
void lowvideo(void);
void normvideo(void);

/* ---- Output ---- */
/* A line feed moves down without a carriage return; CR goes to the window's left edge, BS one
   column left without erasing, BEL rings and prints nothing. */

int putch(int c);
int cputs(const char* str);
/* As printf, through putch; output longer than 511 characters is cut there. */
int cprintf(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

/* ---- Input ---- */

/* The next key without echo; a key without a character gives 0 first, then its scan code. */
int getch(void);
/* getch, echoed with putch. */
int getche(void);
/* Non-zero when a key is waiting; nothing is taken. */
int kbhit(void);
/* Pushes one character back for the next getch; answers it, or -1 (EOF) while one is held. */
int ungetch(int ch);
/* Reads a line with echo and Backspace: str[0] holds the buffer's size for the line and its
   end (at most str[0] - 1 characters are read), str[1] gets the count, the text starts at
   str[2] and ends with a zero byte. Answers &str[2]. */
char* cgets(char* str);
/* As scanf, reading keys with echo; answers the number of fields stored, or -1 (EOF) when the
   input ended before the first. */
int cscanf(const char* format, ...);

/* ---- Screen rectangles, in character and attribute byte pairs ---- */
/* Screen coordinates, 1-based; each answers 1, or 0 (nothing done) for a rectangle off the
   screen or with right < left or bottom < top. */

int gettext(int left, int top, int right, int bottom, void* destin);
int puttext(int left, int top, int right, int bottom, void* source);
/* Copies the rectangle so that its top left lands at (destleft, desttop); overlaps are fine. */
int movetext(int left, int top, int right, int bottom, int destleft, int desttop);

#ifdef __cplusplus
}
#endif

#endif
