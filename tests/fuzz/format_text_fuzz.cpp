// Fuzzes the formatter with any format: flags, widths and precisions of any length, conversions
// it knows and ones it does not, cut short anywhere. Each argument it may take is a pointer to a
// string, which serves every conversion it could read (as a number it is just a value), and there
// are more of them than a format of at most eight conversions can take. It must never write past
// the buffer it is given, must end what it wrote with a zero, must count the same whatever the
// room, and must take no longer for a width of a billion than for a small one.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "pc/format/format_text.h"

namespace {

constexpr char guard = '\x5A';
const char text[] = "fuzz";

int format(char* buffer, std::size_t size, const char* f, ...) {
    va_list args;
    va_start(args, f);
    int count = format_text(buffer, size, f, args);
    va_end(args);
    return count;
}

// Forty arguments: eight conversions take at most three each (a * width, a * precision, the
// value), a long double two.
#define T text
#define TEN T, T, T, T, T, T, T, T, T, T

int format_into(std::vector<char>& room, std::size_t size, const std::string& f) {
    return format(room.data(), size, f.c_str(), TEN, TEN, TEN, TEN);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    std::size_t room_size = input.ConsumeIntegralInRange<std::size_t>(0, 300);
    std::string f = input.ConsumeRemainingBytesAsString();
    f = f.substr(0, std::strlen(f.c_str()));
    std::size_t conversions = 0;
    for (char c : f) conversions += c == '%';
    if (conversions > 8) return 0;

    std::vector<char> room(room_size + 16, guard);
    int count = format_into(room, room_size, f);
    std::vector<char> unbounded(1, guard);
    int counted = format_into(unbounded, 0, f);
    // -1 only for an output longer than an int counts, as the C library's.
    if (count < -1 || count != counted || unbounded[0] != guard) {
        std::fprintf(stderr, "counts %d and %d for \"%s\"\n", count, counted, f.c_str());
        std::abort();
    }
    for (std::size_t i = room_size; i < room.size(); ++i) {
        if (room[i] != guard) {
            std::fprintf(stderr, "byte %zu written past %zu for \"%s\"\n", i, room_size, f.c_str());
            std::abort();
        }
    }
    if (room_size > 0) {
        std::size_t kept = count >= 0 && static_cast<std::size_t>(count) < room_size
                               ? static_cast<std::size_t>(count)
                               : room_size - 1;
        if (room[kept] != 0 || std::memchr(room.data(), 0, kept) != nullptr) {
            std::fprintf(stderr, "not ended at %zu for \"%s\"\n", kept, f.c_str());
            std::abort();
        }
    }
    return 0;
}
