// printf, puts and putchar for C programs on DOS, through DOS console output in text mode.
#include <cstdarg>
#include <cstdio>

#include "pc/pc.h"

namespace {

// DOS's text mode: each line feed written as CR LF.
void write_text(const char* text, int count) {
    char chunk[64];
    int used = 0;
    for (int i = 0; i < count; ++i) {
        if (used + 2 > static_cast<int>(sizeof chunk)) {
            pc_write_stdout(chunk, static_cast<std::size_t>(used));
            used = 0;
        }
        if (text[i] == '\n') chunk[used++] = '\r';
        chunk[used++] = text[i];
    }
    if (used > 0) pc_write_stdout(chunk, static_cast<std::size_t>(used));
}

}  // namespace

extern "C" {

int printf(const char* format, ...) {
    char buffer[256];
    va_list args;
    va_start(args, format);
    int length = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (length > static_cast<int>(sizeof buffer) - 1) length = sizeof buffer - 1;
    write_text(buffer, length);
    return length;
}

int puts(const char* text) {
    int count = 0;
    while (text[count] != 0) ++count;
    write_text(text, count);
    write_text("\n", 1);
    return count + 1;
}

int putchar(int c) {
    char byte = static_cast<char>(c);
    write_text(&byte, 1);
    return c & 0xFF;
}

}  // extern "C"
