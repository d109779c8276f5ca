// The one formatter behind printf_at (see format_text.h). Bytes count here: on DOS this is a
// large part of an 8 KB program, where every 32-bit operation costs a prefix byte and a 64-bit
// one twice that. So every integer is taken into eight bytes, whatever its length, and cut or
// widened there; its sign and its digits are worked out a byte at a time (each digit the
// remainder of the bytes divided by the base from the top, in divisions no wider than 16 bits, so
// that no 64-bit division is needed: the DOS build has no library that would do one); every field,
// whatever its conversion, goes out through the same few lines. Measure a change to this file
// with the DOS build: what looks smaller is often not.
#include "pc/format/format_text.h"

#include <cstdint>

// The integer's bytes are read as they lie in memory.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "every front is little-endian");

namespace {

struct output {
    char* buffer;
    std::size_t size;
    std::size_t length;  // of the whole output, also what no longer fits
};

// count characters of text, or with step 0 its first character count times. Past the room only
// the count grows, at once: a width of a billion costs no more than one of ten.
__attribute__((noinline)) void put(output& out, const char* text, int count, int step) {
    for (; count > 0 && out.length + 1 < out.size; --count, text += step) out.buffer[out.length++] = *text;
    if (count > 0) out.length += static_cast<unsigned>(count);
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

// Where c is in set: its index, or that of the terminating zero when it is not there. Every
// choice of the parser is one look-up in a string, which is smaller than a chain of compares.
__attribute__((noinline)) unsigned char find(const char* set, char c) {
    unsigned char i = 0;
    while (set[i] != 0 && set[i] != c) ++i;
    return i;
}

// The flags, a bit each in the order of "-+ #0".
enum : unsigned char { left = 1, plus = 2, space = 4, alternate = 8, zero = 16 };

// The lengths by their index in "hljztL", then none, hh and ll, and the size of their integer
// (L, of long double, takes an int when it comes with an integer conversion).
enum { l = 1, L = 5, no_length = 6, doubled = 7 };
const unsigned char integer_sizes[] = {2, sizeof(long), sizeof(intmax_t), sizeof(std::size_t),
                                       sizeof(std::ptrdiff_t), sizeof(int), sizeof(int), 1, 8};

// One conversion after its %; p is left on the character after it.
void convert(output& out, const char*& p, va_list& args) {
    const char* start = p - 1;
    unsigned char flags = 0;
    for (unsigned char i; (i = find("-+ #0", *p)) < 5; ++p) flags |= 1 << i;
    int width = read_count(p, args);
    if (width < 0) {  // a negative * width is the - flag
        flags |= left;
        width = width < -100000000 ? 100000000 : -width;
    }
    int precision = -1;  // none given
    if (*p == '.') {
        ++p;
        precision = read_count(p, args);
        if (precision < 0) precision = -1;  // a negative * precision is none
    }
    unsigned char length = find("hljztL", *p);
    if (length < no_length) {
        ++p;
        if (length <= l && *p == p[-1]) {
            ++p;
            length += doubled;
        }
    }
    char ch = *p;
    if (ch != 0) ++p;

    // The field: a prefix (a sign, 0x), zeros, the body, and spaces on the left or the right.
    char prefix[3];
    int prefix_length = 0;
    int zeros = 0;
    char digits[24];
    const char* body = digits;
    int body_length = 1;
    // The conversions by their index in this string: signed, decimal, octal, hex, pointer,
    // character, string, percent sign, then the ones not formatted, floating point and %n.
    unsigned char kind = find("diuoxXpcs%aAeEfFgGn", ch);
    bool wide = length == l && (kind == 7 || kind == 8);
    if (wide) kind = 19;
    if (kind < 7) {
        bool is_signed = kind < 2;
        // As the GNU C library prints a pointer: in hex after 0x, the sign flags and precision as
        // for a number; the null pointer as (nil).
        bool pointer = kind == 6;
        int size = integer_sizes[length];
        if (pointer) {
            size = sizeof(void*);
            ch = 'x';
            flags |= alternate;
        }
        // An argument of the same size as one of these takes the same room in the list; one
        // shorter than int was promoted to int on the way and is cut here, as the C library does.
        union {
            unsigned long long whole;
            unsigned char bytes[8];  // least significant first on every front
        } value;
        if (size > static_cast<int>(sizeof(long))) {
            value.whole = va_arg(args, unsigned long long);
        } else if (size > static_cast<int>(sizeof(int))) {
            value.whole = va_arg(args, unsigned long);
        } else {
            value.whole = va_arg(args, unsigned);
        }
        unsigned char fill = is_signed && (value.bytes[size - 1] & 0x80) != 0 ? 0xFF : 0;
        for (int i = size; i < 8; ++i) value.bytes[i] = fill;
        char sign = 0;
        if (fill != 0) {
            sign = '-';
            unsigned carry = 1;
            for (unsigned char& byte : value.bytes) {
                carry += static_cast<unsigned char>(~byte);
                byte = static_cast<unsigned char>(carry);
                carry >>= 8;
            }
        } else if (is_signed || pointer) {
            sign = flags & plus ? '+' : flags & space ? ' ' : 0;
        }
        unsigned char nonzero = 0;
        for (unsigned char byte : value.bytes) nonzero |= byte;
        if (pointer && nonzero == 0) {
            body = "(nil)";
            body_length = 5;
        } else {
            if (sign != 0) prefix[prefix_length++] = sign;
            std::uint16_t base = kind < 3 ? 10 : kind == 3 ? 8 : 16;
            if (base == 16 && (flags & alternate) && nonzero != 0) {
                prefix[prefix_length++] = '0';
                prefix[prefix_length++] = ch;
            }
            // The digits backwards, each the remainder of the eight bytes divided by the base,
            // most significant byte first. Precision 0 and the value 0 give no digit at all.
            char* end = digits + sizeof digits;
            if (nonzero != 0 || precision != 0) {
                do {
                    std::uint16_t remainder = 0;
                    nonzero = 0;
                    for (int i = 7; i >= 0; --i) {
                        std::uint16_t part = static_cast<std::uint16_t>(remainder << 8 | value.bytes[i]);
                        value.bytes[i] = static_cast<unsigned char>(part / base);
                        remainder = static_cast<std::uint16_t>(part % base);
                        nonzero |= value.bytes[i];
                    }
                    // The letters in the case of the conversion's x (a pointer's is x).
                    *--end = static_cast<char>(remainder + (remainder < 10 ? '0' : ch - ('x' - 'a') - 10));
                } while (nonzero != 0);
            }
            body = end;
            body_length = static_cast<int>(digits + sizeof digits - end);
            if (precision > body_length) zeros = precision - body_length;
            // The # flag of octal: a leading zero, unless the digits already start with one.
            if (base == 8 && (flags & alternate) && zeros == 0 && (body_length == 0 || *end != '0')) zeros = 1;
            if ((flags & (zero | left)) == zero && precision < 0) {
                int fill_zeros = width - prefix_length - body_length;
                if (fill_zeros > zeros) zeros = fill_zeros;
            }
        }
    } else if (kind == 7) {
        digits[0] = static_cast<char>(va_arg(args, int));
    } else if (kind == 8) {
        body = va_arg(args, const char*);
        if (body == nullptr) body = static_cast<unsigned>(precision) >= 6 ? "(null)" : "";
        // No precision is -1, the largest count as unsigned.
        body_length = 0;
        while (body[body_length] != 0 && static_cast<unsigned>(body_length) < static_cast<unsigned>(precision))
            ++body_length;
    } else if (kind == 9) {
        put(out, "%", 1, 1);
        return;
    } else {
        // Not formatted: the conversion's own text, its argument, of the type the conversion
        // names, passed over (a conversion character not known at all takes nothing).
        if (kind >= 10 && kind < 18) {
            if (length == L) {
                (void)va_arg(args, long double);
            } else {
                (void)va_arg(args, double);
            }
        } else if (kind == 18 || wide) {
            // %n a pointer, %ls a pointer, %lc a wint_t (promoted to int at most).
            if (ch == 'c') {
                (void)va_arg(args, int);
            } else {
                (void)va_arg(args, void*);
            }
        }
        put(out, start, static_cast<int>(p - start), 1);
        return;
    }
    int padding = width - prefix_length - zeros - body_length;
    if (!(flags & left)) put(out, " ", padding, 0);
    put(out, prefix, prefix_length, 1);
    put(out, "0", zeros, 0);
    put(out, body, body_length, 1);
    if (flags & left) put(out, " ", padding, 0);
}

}  // namespace

int format_text(char* buffer, std::size_t size, const char* format, va_list args) {
    output out{buffer, size, 0};
    // A va_list passed by value cannot be handed on by reference on every ABI; a copy can.
    va_list list;
    va_copy(list, args);
    for (const char* p = format; *p != 0;) {
        if (*p++ == '%') {
            convert(out, p, list);
        } else {
            put(out, p - 1, 1, 1);
        }
    }
    va_end(list);
    if (size != 0) buffer[out.length < size ? out.length : size - 1] = 0;
    // A whole output longer than an int can count is an error, as the C library's.
    constexpr std::size_t most = static_cast<unsigned>(-1) >> 1;
    return out.length > most ? -1 : static_cast<int>(out.length);
}
