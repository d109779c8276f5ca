/* The C runtime's writers to stdout, the program's own (see c_standard_output.h). Written in
   C, so that printf is declared as the plain function a C program calls; the formats are
   mingw-w64's, the C99 ones every program built here gets. Before the PC takes stdout, and
   for every other stream, they write as the runtime does. */
#define __USE_MINGW_ANSI_STDIO 0
#include "pc/windows/c_standard_output.h"

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>

static int attached = 0;

void c_standard_output_attach(void) {
    if (attached) return;
    fflush(stdout);
    attached = 1;
}

/* DOS's text mode: each line feed written as CR LF. */
static void write_text(const char* text, size_t count) {
    char chunk[256];
    size_t used = 0;
    for (size_t i = 0; i < count; ++i) {
        if (used + 2 > sizeof chunk) {
            c_standard_output_write(chunk, used);
            used = 0;
        }
        if (text[i] == '\n') chunk[used++] = '\r';
        chunk[used++] = text[i];
    }
    if (used > 0) c_standard_output_write(chunk, used);
}

static int to_the_pc(FILE* stream) { return attached && stream == stdout; }

int __mingw_vfprintf(FILE* stream, const char* format, va_list args) {
    char small[512];
    char* text = small;
    va_list again;
    va_copy(again, args);
    int length = __mingw_vsnprintf(small, sizeof small, format, args);
    if (length >= (int)sizeof small) {
        text = malloc((size_t)length + 1);
        if (text == NULL) {
            va_end(again);
            return -1;
        }
        __mingw_vsnprintf(text, (size_t)length + 1, format, again);
    }
    va_end(again);
    if (length > 0) {
        if (to_the_pc(stream)) {
            write_text(text, (size_t)length);
        } else if (fwrite(text, 1, (size_t)length, stream) != (size_t)length) {
            length = -1;
        }
    }
    if (text != small) free(text);
    return length;
}

int __mingw_vprintf(const char* format, va_list args) {
    return __mingw_vfprintf(stdout, format, args);
}

int __mingw_printf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    int length = __mingw_vfprintf(stdout, format, args);
    va_end(args);
    return length;
}

int vprintf(const char* format, va_list args) { return __mingw_vfprintf(stdout, format, args); }

int printf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    int length = __mingw_vfprintf(stdout, format, args);
    va_end(args);
    return length;
}

int puts(const char* text) {
    if (!to_the_pc(stdout)) return fputs(text, stdout) < 0 ? EOF : putc('\n', stdout);
    size_t count = 0;
    while (text[count] != '\0') ++count;
    write_text(text, count);
    write_text("\n", 1);
    return 0;
}

int putchar(int c) {
    if (!to_the_pc(stdout)) return putc(c, stdout);
    const char ch = (char)c;
    write_text(&ch, 1);
    return (unsigned char)c;
}
