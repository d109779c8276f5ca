// The formatter of every front against the host C library: for every conversion it formats, the
// same text and the same count, also when the buffer is too small; what it does not format comes
// out as written, with the arguments after it still right.
#include "pc/format/format_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "tests/pc/format/format_cases.h"
#include "tests/pc/format/host_format.h"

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

TEST(FormatText, OctalAndPointers) {
    for (unsigned value : {0u, 1u, 7u, 8u, 511u, 65535u, UINT_MAX}) {
        for (const char* format : {"%o", "%#o", "%5o", "%-5o|", "%05o", "%#05o", "%.4o", "%#.4o",
                                   "%.0o", "%#.0o", "%#8.3o", "%+o", "% o"}) {
            EXPECT_SAME_TEXT(format, value);
        }
    }
    int here = 0;
    for (const void* pointer : {static_cast<const void*>(nullptr), static_cast<const void*>(&here),
                                reinterpret_cast<const void*>(0xABCDEF)}) {
        for (const char* format :
             {"%p", "%20p", "%-20p|", "%+p", "% p", "%.12p", "%020p", "%.0p", "%#p", "%3p"}) {
            EXPECT_SAME_TEXT(format, pointer);
        }
    }
}

TEST(FormatText, LengthModifiers) {
    for (long long value : {0LL, 1LL, -1LL, 4294967296LL, LLONG_MAX, LLONG_MIN}) {
        for (const char* format :
             {"%lld", "%lli", "%+30lld", "%-30lld|", "%030lld", "%.25lld", "%jd", "%ji"}) {
            EXPECT_SAME_TEXT(format, value);
        }
        for (const char* format : {"%llu", "%llo", "%llx", "%#llX", "%ju", "%jx", "%#jo"}) {
            EXPECT_SAME_TEXT(format, static_cast<unsigned long long>(value));
        }
        for (const char* format : {"%zd", "%td", "%+12td"}) {
            EXPECT_SAME_TEXT(format, static_cast<std::ptrdiff_t>(value));
        }
        for (const char* format : {"%zu", "%zx", "%#zo", "%tu", "%tx"}) {
            EXPECT_SAME_TEXT(format, static_cast<std::size_t>(value));
        }
    }
    for (int value : {0, 255, 256, -1, 0x12345678}) {
        for (const char* format : {"%hho", "%#hhx", "%ho", "%#hX"}) EXPECT_SAME_TEXT(format, value);
    }
}

// The shared table, which the DOSBox test runs on DOS as well.
TEST(FormatText, EveryCaseOfTheTable) {
    for (int i = 0; i < format_case_count; ++i) {
        const format_case& c = format_cases[i];
        for (std::size_t size :
             {std::size_t{128}, std::size_t{5}, std::size_t{1}, std::size_t{0}}) {
            char ours[256], host[256];
            std::memset(ours, 'Z', sizeof ours);
            std::memset(host, 'Z', sizeof host);
            int count = c.run(format_text, ours, size);
            int expected_count = host_format(c, host, size);
            EXPECT_EQ(count, expected_count) << '"' << c.format << "\" into " << size;
            std::size_t kept = size == 0 ? 1 : size;
            EXPECT_EQ(std::string(ours, kept), std::string(host, kept))
                << '"' << c.format << "\" into " << size;
        }
    }
}

// Widths far beyond the buffer are counted, not written; a whole output longer than an int can
// count is -1, as the C library answers.
TEST(FormatText, HugeWidthsAreCountedAndTooLongOutputRefused) {
    EXPECT_SAME_TEXT("%*d|", 100000, 1);
    EXPECT_SAME_TEXT("%-*s|%d", 70000, "x", 5);
    char buffer[8];
    EXPECT_EQ(run_ours(sizeof buffer, "%*d%*d", INT_MAX, 1, INT_MAX, 2).count, -1);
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
