// The formatter's table of cases, built for Linux and for DOS alike: each case is a format and
// its arguments, run through a formatter given to it, so that the same table goes through the
// host's vsnprintf and the formatter on Linux, and through the formatter in DOSBox. The values
// fit both sets of sizes (long and size_t are 32 bits on DOS, 64 on Linux).
#pragma once

#include <cstdarg>
#include <cstddef>

typedef int (*format_function)(char* buffer, std::size_t size, const char* format, va_list args);

struct format_case {
    const char* format;
    // Runs the formatter on the case's arguments into buffer.
    int (*run)(format_function formatter, char* buffer, std::size_t size);
    // For what the formatter does not format: the text it gives instead (the conversion's own
    // text, the rest formatted); null where the host's vsnprintf tells what is right.
    const char* not_formatted;
};

extern const format_case format_cases[];
extern const int format_case_count;
