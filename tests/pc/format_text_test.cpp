// The toolkit's formatter against the host C library: for every conversion the toolkit
// documents, the same text and the same count, also when the buffer is too small.
#include "pc/format_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Both formatters over one argument list, into buffers of the given size.
struct outcome {
    std::string text;
    int count;
};

outcome run_ours(std::size_t size, const char* format, ...) {
    char buffer[256];
    std::memset(buffer, 'Z', sizeof buffer);
    va_list args;
    va_start(args, format);
    int count = format_text(buffer, size, format, args);
    va_end(args);
    std::size_t kept = size == 0 ? 0 : std::min<std::size_t>(count, size - 1);
    // The byte after the text is the terminator (or, with no room at all, untouched).
    return {std::string(buffer, kept) + (size == 0 ? buffer[0] : buffer[kept]), count};
}

outcome run_host(std::size_t size, const char* format, ...) {
    char buffer[256];
    std::memset(buffer, 'Z', sizeof buffer);
    va_list args;
    va_start(args, format);
    int count = std::vsnprintf(buffer, size, format, args);
    va_end(args);
    std::size_t kept = size == 0 ? 0 : std::min<std::size_t>(count, size - 1);
    return {std::string(buffer, kept) + (size == 0 ? buffer[0] : buffer[kept]), count};
}

// Each case formats its arguments through both, with a roomy buffer and with cut ones.
#define EXPECT_SAME_TEXT(format, ...)                                                             \
    for (std::size_t size : {std::size_t{128}, std::size_t{5}, std::size_t{1}, std::size_t{0}}) { \
        outcome ours = run_ours(size, format, __VA_ARGS__);                                       \
        outcome host = run_host(size, format, __VA_ARGS__);                                       \
        EXPECT_EQ(ours.text, host.text) << '"' << format << "\" into " << size;                   \
        EXPECT_EQ(ours.count, host.count) << '"' << format << "\" into " << size;                 \
    }

TEST(FormatText, SignedConversions) {
    for (int value : {0, 1, -1, 7, 42, -42, 12345, -32768, 32767, INT_MAX, INT_MIN}) {
        for (const char* format :
             {"%d", "%i", "%5d", "%-5d|", "%05d", "%+d", "% d", "%+05d", "% 5d", "%.3d", "%.0d",
              "%8.3d", "%-8.3d|", "%08.3d", "%-08d|", "%+ d", "%2d(%2d)"}) {
            EXPECT_SAME_TEXT(format, value, value);
        }
    }
}

TEST(FormatText, UnsignedAndHexConversions) {
    for (unsigned value : {0u, 1u, 9u, 10u, 255u, 4096u, 65535u, 0xDEADBEEFu, UINT_MAX}) {
        for (const char* format : {"%u", "%x", "%X", "%#x", "%#X", "%04x", "%#06x", "%-6X|", "%.4x",
                                   "%#.4x", "%.0x", "%#.0x", "%8.5u", "%+u", "% u"}) {
            EXPECT_SAME_TEXT(format, value);
        }
    }
}

TEST(FormatText, SizeModifiers) {
    for (long value : {0L, 70000L, -70000L, LONG_MAX, LONG_MIN}) {
        for (const char* format : {"%ld", "%li", "%+12ld", "%-12ld|"})
            EXPECT_SAME_TEXT(format, value);
        for (const char* format : {"%lu", "%lx", "%#lX"}) {
            EXPECT_SAME_TEXT(format, static_cast<unsigned long>(value));
        }
    }
    // h and hh cut an int argument to a short or a char first.
    for (int value : {0, 70000, -70000, 65535, 300, -129, 128}) {
        for (const char* format : {"%hd", "%hu", "%hx", "%hhd", "%hhu", "%hhX", "%5hi"}) {
            EXPECT_SAME_TEXT(format, value);
        }
    }
}

TEST(FormatText, CharactersStringsAndPercent) {
    for (const char* format : {"%c", "%3c", "%-3c|", "[%c%c]"}) EXPECT_SAME_TEXT(format, 'A', 'z');
    for (const char* text : {"", "a", "EDIT FILE", "a string longer than the small buffer"}) {
        for (const char* format : {"%s", "%10s|", "%-10s|", "%.3s", "%10.2s|", "%-4.6s|", "%.0s"}) {
            EXPECT_SAME_TEXT(format, text);
        }
    }
    EXPECT_SAME_TEXT("100%% and %d%%", 5);
    EXPECT_SAME_TEXT("no conversion at all%s", "");
}

TEST(FormatText, StarWidthsAndPrecisions) {
    for (int width : {-6, 0, 3, 9}) {
        for (int precision : {-1, 0, 2, 5}) {
            EXPECT_SAME_TEXT("%*d|", width, 42);
            EXPECT_SAME_TEXT("%.*d|", precision, -42);
            EXPECT_SAME_TEXT("%*.*s|", width, precision, "text");
            EXPECT_SAME_TEXT("%-*.*x|", width, precision, 0xBEEF);
        }
    }
}

TEST(FormatText, TheEditorsStatusLines) {
    for (int x : {11, 20}) {
        for (int y : {2, 21}) {
            EXPECT_SAME_TEXT("X:%2d(%2d) Y:%2d(%2d)", x, x - 11, y, y - 2);
        }
    }
    EXPECT_SAME_TEXT("EDIT FILE NO. %2d", 9);
}

}  // namespace
