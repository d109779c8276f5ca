// The C library's stdout made the PC's standard output on Windows, where the C runtime has no
// stream of the program's own making (no fopencookie): the runtime's functions that write to
// stdout alone (printf, vprintf, puts, putchar, and mingw-w64's printf, which C++ and C99 code
// calls for printf and fprintf) are the program's own, and once attached they pass the text, in
// text mode, to pc_write_stdout in the order they are called. fputs, fwrite and fputc on stdout
// stay the runtime's, as on DOS, where C programs have printf, puts and putchar.
#pragma once

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

// From now on stdout's text goes to the PC; what the runtime holds of it is flushed first.
void c_standard_output_attach(void);

// The PC's standard output (pc_write_stdout), for the C side.
void c_standard_output_write(const char* bytes, size_t count);

#ifdef __cplusplus
}
#endif
