/* <stdio.h> for C programs on DOS: what a console program of the DOS years writes with, printf,
   puts and putchar, as DOS console output (a line feed goes out as CR LF, as in text mode). The
   conversions are the small runtime's formatter's; output longer than 255 characters is cut. */
#ifndef ZOKEDIT_DOS_STDIO_H
#define ZOKEDIT_DOS_STDIO_H

#ifdef __cplusplus
extern "C" {
#endif

#define EOF (-1)

int printf(const char* format, ...);
int puts(const char* text);
int putchar(int c);

#ifdef __cplusplus
}
#endif

#endif
