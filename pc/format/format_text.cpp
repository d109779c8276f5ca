// The one formatter behind printf_at (see format_text.h). Every integer is taken as 64 bits,
// whatever its length, and turned into digits 16 bits at a time, so that no 64-bit division is
// needed: the DOS build has no library that would do one.
#include "pc/format/format_text.h"

#include <cstdint>

namespace {

struct output {
    char* buffer;
    std::size_t size;
    std::size_t length;  // of the whole output, also what no longer fits
};

void put(output& out, char c) {
    if (out.length + 1 < out.size) out.buffer[out.length] = c;
    ++out.length;
}

// Past the room only the count grows, at once: a width of a billion costs no more than one of ten.
void put_repeated(output& out, char c, int count) {
    for (; count > 0 && out.length + 1 < out.size; --count) put(out, c);
    if (count > 0) out.length += static_cast<std::size_t>(count);
}

// The length modifiers, in the order the parser tries them.
enum length_modifier { none, hh, h, l, ll, j, z, t, L };

struct conversion {
    bool left = false;
    bool plus = false;
    bool space = false;
    bool alternate = false;
    bool zero = false;
    int width = 0;
    int precision = -1;  // none given
    length_modifier length = none;
};

// A field: the sign or 0x prefix, the zeros that precision or the 0 flag ask for, the body, and
// the spaces that fill it to its width on the left or the right.
__attribute__((noinline)) void put_field(output& out, const conversion& c, const char* prefix, const char* body, int length,
               int zeros) {
    int prefix_length = 0;
    while (prefix[prefix_length] != 0) ++prefix_length;
    int padding = c.width - prefix_length - zeros - length;
    if (!c.left) put_repeated(out, ' ', padding);
    for (int i = 0; i < prefix_length; ++i) put(out, prefix[i]);
    put_repeated(out, '0', zeros);
    for (int i = 0; i < length; ++i) put(out, body[i]);
    if (c.left) put_repeated(out, ' ', padding);
}

// The digits of value in base, written backwards from end; answers how many. The value is four
// 16-bit limbs, most significant first, each divided with the remainder of the one above it,
// which fits 32 bits.
int to_digits(unsigned long long value, unsigned base, bool upper, char* end) {
    const char* symbols = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::uint32_t limbs[4];
    for (int i = 3; i >= 0; --i) {
        limbs[i] = static_cast<std::uint16_t>(value);
        value >>= 16;
    }
    int count = 0;
    bool more = true;
    while (more) {
        std::uint32_t remainder = 0;
        more = false;
        for (std::uint32_t& limb : limbs) {
            std::uint32_t part = remainder << 16 | limb;
            limb = part / base;
            remainder = part % base;
            more |= limb != 0;
        }
        *--end = symbols[remainder];
        ++count;
    }
    return count;
}

// sign is the sign character of a signed conversion ('-', '+', ' ') or 0; hex_prefix asks for 0x
// (the # flag, or a pointer).
__attribute__((noinline)) void put_number(output& out, const conversion& c, unsigned long long value, char sign,
                unsigned base, bool upper, bool hex_prefix) {
    char digits[24];
    char* end = digits + sizeof digits;
    // Precision 0 and the value 0 give no digit at all.
    int count = value != 0 || c.precision != 0 ? to_digits(value, base, upper, end) : 0;
    char prefix[4] = {sign, 0, 0, 0};
    char* p = prefix + (sign != 0);
    if (hex_prefix && value != 0) {
        p[0] = '0';
        p[1] = upper ? 'X' : 'x';
    }
    int prefix_length = 0;
    while (prefix[prefix_length] != 0) ++prefix_length;
    int zeros = c.precision > count ? c.precision - count : 0;
    // The # flag of octal: a leading zero, unless the digits already start with one.
    if (base == 8 && c.alternate && zeros == 0 && (count == 0 || end[-count] != '0')) zeros = 1;
    if (c.zero && !c.left && c.precision < 0) {
        int fill = c.width - prefix_length - count;
        if (fill > zeros) zeros = fill;
    }
    put_field(out, c, prefix, end - count, count, zeros);
}

// An integer argument by its length, widened to 64 bits (a signed one with its sign).
unsigned long long integer_argument(length_modifier length, bool is_signed, va_list& args) {
    switch (length) {
    case ll:
    case j:
        return va_arg(args, unsigned long long);
    case l:
        if (is_signed) return static_cast<unsigned long long>(va_arg(args, long));
        return va_arg(args, unsigned long);
    case z:
    case t:
        if (is_signed) return static_cast<unsigned long long>(va_arg(args, std::ptrdiff_t));
        return va_arg(args, std::size_t);
    default:
        break;
    }
    // Shorter than int: promoted to int on the way, cut to its size as the C library does.
    int value = va_arg(args, int);
    if (length == hh)
        value = is_signed ? static_cast<signed char>(value) : static_cast<unsigned char>(value);
    if (length == h)
        value = is_signed ? static_cast<short>(value) : static_cast<unsigned short>(value);
    if (is_signed) return static_cast<unsigned long long>(static_cast<long long>(value));
    return static_cast<unsigned>(value);
}

// Reads a decimal count or a * from the arguments.
int read_count(const char*& p, va_list& args) {
    if (*p == '*') {
        ++p;
        return va_arg(args, int);
    }
    int count = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        if (count < 100000000) count = count * 10 + (*p - '0');
    }
    return count;
}

length_modifier read_length(const char*& p) {
    switch (*p) {
    case 'h':
        return *++p == 'h' ? (++p, hh) : h;
    case 'l':
        return *++p == 'l' ? (++p, ll) : l;
    case 'j':
        return ++p, j;
    case 'z':
        return ++p, z;
    case 't':
        return ++p, t;
    case 'L':
        return ++p, L;
    default:
        return none;
    }
}

// A conversion this formatter does not carry out: its argument, of the type the conversion
// names, is passed over. False for a conversion character it does not know at all, which
// takes nothing.
bool pass_over_argument(char ch, length_modifier length, va_list& args) {
    switch (ch) {
    case 'f':
    case 'F':
    case 'e':
    case 'E':
    case 'g':
    case 'G':
    case 'a':
    case 'A':
        if (length == L) {
            (void)va_arg(args, long double);
        } else {
            (void)va_arg(args, double);
        }
        return true;
    case 'n':
    case 's':  // %ls
        (void)va_arg(args, void*);
        return true;
    case 'c':  // %lc: a wint_t, promoted to int at most
        (void)va_arg(args, int);
        return true;
    default:
        return false;
    }
}

// One conversion after its %; p is left on the character after it.
void convert(output& out, const char*& p, va_list& args) {
    const char* start = p - 1;
    conversion c;
    for (;; ++p) {
        if (*p == '-') {
            c.left = true;
        } else if (*p == '+') {
            c.plus = true;
        } else if (*p == ' ') {
            c.space = true;
        } else if (*p == '#') {
            c.alternate = true;
        } else if (*p == '0') {
            c.zero = true;
        } else {
            break;
        }
    }
    c.width = read_count(p, args);
    if (c.width < 0) {  // a negative * width is the - flag
        c.left = true;
        c.width = c.width < -100000000 ? 100000000 : -c.width;
    }
    if (*p == '.') {
        ++p;
        c.precision = read_count(p, args);
        if (c.precision < 0) c.precision = -1;  // a negative * precision is none
    }
    c.length = read_length(p);
    char ch = *p;
    if (ch != 0) ++p;
    bool wide = c.length == l && (ch == 'c' || ch == 's');
    switch (wide ? 0 : ch) {
    case 'd':
    case 'i': {
        unsigned long long value = integer_argument(c.length, true, args);
        bool negative = static_cast<long long>(value) < 0;
        char sign = negative ? '-' : c.plus ? '+' : c.space ? ' ' : 0;
        put_number(out, c, negative ? 0 - value : value, sign, 10, false, false);
        break;
    }
    case 'u':
    case 'o':
    case 'x':
    case 'X': {
        unsigned base = ch == 'u' ? 10 : ch == 'o' ? 8 : 16;
        put_number(out, c, integer_argument(c.length, false, args), 0, base, ch == 'X',
                   c.alternate && base == 16);
        break;
    }
    case 'p': {
        // As the GNU C library prints a pointer: in hex after 0x, the sign flags and precision
        // as for a number; the null pointer as (nil).
        const void* pointer = va_arg(args, const void*);
        if (pointer == nullptr) {
            put_field(out, c, "", "(nil)", 5, 0);
            break;
        }
        char sign = c.plus ? '+' : c.space ? ' ' : 0;
        put_number(out, c, reinterpret_cast<std::uintptr_t>(pointer), sign, 16, false, true);
        break;
    }
    case 'c': {
        char byte = static_cast<char>(va_arg(args, int));
        put_field(out, c, "", &byte, 1, 0);
        break;
    }
    case 's': {
        const char* text = va_arg(args, const char*);
        if (text == nullptr) text = c.precision < 0 || c.precision >= 6 ? "(null)" : "";
        int length = 0;
        while (text[length] != 0 && (c.precision < 0 || length < c.precision)) ++length;
        put_field(out, c, "", text, length, 0);
        break;
    }
    case '%':
        put(out, '%');
        break;
    default:
        // Not formatted: the conversion's own text, its argument passed over.
        pass_over_argument(ch, c.length, args);
        for (const char* q = start; q < p; ++q) put(out, *q);
        break;
    }
}

}  // namespace

int format_text(char* buffer, std::size_t size, const char* format, va_list args) {
    output out{buffer, size, 0};
    // A va_list passed by value cannot be handed on by reference on every ABI; a copy can.
    va_list list;
    va_copy(list, args);
    for (const char* p = format; *p != 0;) {
        char ch = *p++;
        if (ch == '%') {
            convert(out, p, list);
        } else {
            put(out, ch);
        }
    }
    va_end(list);
    if (size != 0) buffer[out.length < size ? out.length : size - 1] = 0;
    // A whole output longer than an int can count is an error, as the C library's.
    constexpr std::size_t most = static_cast<unsigned>(-1) >> 1;
    return out.length > most ? -1 : static_cast<int>(out.length);
}
