// The formatter's cases: every integer conversion with its flags, widths, precisions and lengths,
// strings, characters, pointers, and what is printed as written with its argument passed over.
#include "tests/pc/format/format_cases.h"

#include <cstdint>

namespace {

int call(format_function formatter, char* buffer, std::size_t size, const char* format, ...) {
    va_list args;
    va_start(args, format);
    int count = formatter(buffer, size, format, args);
    va_end(args);
    return count;
}

int stored = 0;  // what %n would have written to, were it formatted

}  // namespace

// One case: the format as text and its arguments; NOT_FORMATTED the text it gives instead.
#define CASE(format, ...)                                                      \
    {format, [](format_function f, char* b, std::size_t n) {                    \
         return call(f, b, n, format, __VA_ARGS__);                            \
     },                                                                         \
     nullptr}
#define NOT_FORMATTED(text, format, ...)                                       \
    {format, [](format_function f, char* b, std::size_t n) {                    \
         return call(f, b, n, format, __VA_ARGS__);                            \
     },                                                                         \
     text}

// clang-format off
const format_case format_cases[] = {
    // Signed: every flag, width and precision, the extremes of int.
    CASE("%d|%i|%d|%d", 0, -1, 2147483647, -2147483647 - 1),
    CASE("%5d|%-5d|%05d|%+d|% d|%+05d|% 5d", 42, 42, -42, 42, 42, -42, 42),
    CASE("%.3d|%.0d|%8.3d|%-8.3d|%08.3d|%-08d|%+ d", -7, 0, 7, -7, 7, -7, 7),
    CASE("%.0d|%+.0d|% .0d|%5.0d|", 0, 0, 0, 0),
    // Unsigned, octal and hex, with # and 0.
    CASE("%u|%o|%x|%X", 4294967295u, 4294967295u, 3735928559u, 3735928559u),
    CASE("%#o|%#.3o|%#.0o|%#5o|%#o|%#x|%#X|%#x", 8u, 8u, 0u, 8u, 0u, 255u, 255u, 0u),
    CASE("%04x|%#06x|%-6X|%.4x|%#.4x|%.0x|%#.0x", 10u, 10u, 10u, 10u, 10u, 0u, 0u),
    CASE("%8.5u|%+u|% u|%08o|%-#8o|", 123u, 5u, 5u, 63u, 63u),
    // Lengths: hh and h cut an int first; l, ll, j, z, t take their own types.
    CASE("%hhd|%hhu|%hhx|%hhd|%hho", 300, 300, 300, -129, 511),
    CASE("%hd|%hu|%hx|%hd|%5hi", 70000, 70000, 70000, -70000, 65535),
    CASE("%ld|%li|%lu|%lx|%lo|%+12ld|%-12ld|", 70000L, -70000L, 4000000000ul, 4000000000ul,
         8ul, 2147483647L, -2147483647L - 1),
    CASE("%lld|%lli|%llu|%llx|%llX|%llo", 9223372036854775807LL, -9223372036854775807LL - 1,
         18446744073709551615ULL, 18446744073709551615ULL, 81985529216486895ULL,
         18446744073709551615ULL),
    CASE("%+25lld|%-25llu|%025lld|%.20llx|%#llo", -1234567890123456789LL, 1234567890123456789ULL,
         -5LL, 255ULL, 8ULL),
    CASE("%jd|%ju|%jx", static_cast<intmax_t>(-9000000000LL), static_cast<uintmax_t>(9000000000ULL),
         static_cast<uintmax_t>(-1)),
    CASE("%zu|%zd|%zx|%5zu", static_cast<std::size_t>(4000000000u), static_cast<std::ptrdiff_t>(-5),
         static_cast<std::size_t>(65535), static_cast<std::size_t>(7)),
    CASE("%td|%tu|%tx|%-5td|", static_cast<std::ptrdiff_t>(-2000000000),
         static_cast<std::ptrdiff_t>(2000000000), static_cast<std::ptrdiff_t>(4096),
         static_cast<std::ptrdiff_t>(-3)),
    // A long long between ints: every argument after it is still read right.
    CASE("%d|%lld|%d|%llu|%s", 1, -2LL, 3, 4ULL, "five"),
    // Characters, strings and the percent sign.
    CASE("%c|%3c|%-3c|%05c|[%c%c]", 'A', 'b', 'c', 'd', 'e', 'f'),
    CASE("%s|%10s|%-10s|%.3s|%10.2s|%-4.6s|%.0s|%05s", "EDIT FILE", "ab", "ab", "abcdef",
         "abcdef", "ab", "ab", "ab"),
    CASE("%s|%.3s|%10s|", static_cast<const char*>(nullptr), static_cast<const char*>(nullptr),
         static_cast<const char*>(nullptr)),
    CASE("100%% and %d%%|%5%|%-5%|", 5),
    // Pointers: hex after 0x, the sign flags, precision and zeros as for a number; null as (nil).
    CASE("%p|%12p|%-12p|%+p|% p|%.8p|%012p", reinterpret_cast<void*>(0x1234ab),
         reinterpret_cast<void*>(0x1234ab), reinterpret_cast<void*>(0x1234ab),
         reinterpret_cast<void*>(0x12), reinterpret_cast<void*>(0x12),
         reinterpret_cast<void*>(0x1234ab), reinterpret_cast<void*>(0x1234ab)),
    CASE("%p|%8p|%-8p|%.2p", static_cast<void*>(nullptr), static_cast<void*>(nullptr),
         static_cast<void*>(nullptr), static_cast<void*>(nullptr)),
    // * for width and precision, negative ones too.
    CASE("%*d|%*d|%-*d|%*d|", 6, 42, -6, 42, 3, 42, 0, 42),
    CASE("%.*d|%.*d|%.*d|", 0, -42, 5, -42, -1, -42),
    CASE("%*.*s|%*.*s|%-*.*x|", 9, 2, "text", -9, 5, "text", 6, 3, 0xBEEF),
    // The editor's status lines.
    CASE("X:%2d(%2d) Y:%2d(%2d)", 20, 9, 21, 19),
    CASE("EDIT FILE NO. %2d", 9),
    // What is not formatted: the conversion's own text, its argument passed over by its type, the
    // rest still right; the call of the fault report first, which once read the 5 as a pointer.
    CASE("%o|%d|%s", 8, 5, "end"),
    NOT_FORMATTED("%f|5|end", "%f|%d|%s", 1.5, 5, "end"),
    NOT_FORMATTED("%5.2e|%G|%a|7", "%5.2e|%G|%a|%d", 2.5, 3.0, 0.5, 7),
    NOT_FORMATTED("%Lf|4|x", "%Lf|%d|%s", 1.5L, 4, "x"),
    NOT_FORMATTED("%*.*g|9", "%*.*g|%d", 3, 2, 1.0, 9),
    NOT_FORMATTED("%n|3|%hhn|4", "%n|%d|%hhn|%d", &stored, 3, &stored, 4),
    NOT_FORMATTED("%ls|%lc|5", "%ls|%lc|%d", L"wide", static_cast<wchar_t>(L'w'), 5),
};
// clang-format on

const int format_case_count = sizeof format_cases / sizeof format_cases[0];
