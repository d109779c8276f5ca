// The formatter behind printf_at on every front (and the DOS runtime's vsnprintf). It follows
// the C library's rules for the conversions it knows; an unknown conversion is copied out as
// written.
#include "pc/format_text.h"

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

void put_repeated(output& out, char c, int count) {
    for (; count > 0; --count) put(out, c);
}

struct conversion {
    bool left = false;
    bool plus = false;
    bool space = false;
    bool alternate = false;
    bool zero = false;
    int width = 0;
    int precision = -1;  // none given
    int size = 0;        // -2 hh, -1 h, 0 int, 1 l
};

// A field: the sign or 0x prefix, the zeros that precision or the 0 flag ask for, the body, and
// the spaces that fill it to its width on the left or the right.
void put_field(output& out, const conversion& c, const char* prefix, const char* body, int length,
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

// sign is the sign character of a signed conversion ('-', '+', ' ') or 0.
void put_number(output& out, const conversion& c, unsigned long value, char sign, unsigned base,
                bool upper) {
    char digits[24];
    int count = 0;
    bool nonzero = value != 0;
    const char* symbols = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    // Precision 0 and the value 0 give no digit at all.
    if (value != 0 || c.precision != 0) {
        do {
            digits[sizeof digits - 1 - count++] = symbols[value % base];
            value /= base;
        } while (value != 0);
    }
    char sign_text[2] = {sign, 0};
    const char* prefix = sign_text;
    if (base == 16 && c.alternate && nonzero) prefix = upper ? "0X" : "0x";
    int zeros = c.precision > count ? c.precision - count : 0;
    if (c.zero && !c.left && c.precision < 0) {
        int prefix_length = prefix[0] == 0 ? 0 : (prefix[1] == 0 ? 1 : 2);
        int fill = c.width - prefix_length - count;
        if (fill > zeros) zeros = fill;
    }
    put_field(out, c, prefix, digits + sizeof digits - count, count, zeros);
}

// The argument of a signed conversion, cut to its size as the C library does.
long signed_argument(const conversion& c, va_list& args) {
    if (c.size == 1) return va_arg(args, long);
    int value = va_arg(args, int);
    if (c.size == -1) return static_cast<short>(value);
    if (c.size == -2) return static_cast<signed char>(value);
    return value;
}

unsigned long unsigned_argument(const conversion& c, va_list& args) {
    if (c.size == 1) return va_arg(args, unsigned long);
    unsigned value = va_arg(args, unsigned);
    if (c.size == -1) return static_cast<unsigned short>(value);
    if (c.size == -2) return static_cast<unsigned char>(value);
    return value;
}

// Reads a decimal count or a * from the arguments.
int read_count(const char*& p, va_list& args) {
    if (*p == '*') {
        ++p;
        return va_arg(args, int);
    }
    int count = 0;
    while (*p >= '0' && *p <= '9') count = count * 10 + (*p++ - '0');
    return count;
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
        c.width = -c.width;
    }
    if (*p == '.') {
        ++p;
        c.precision = read_count(p, args);
        if (c.precision < 0) c.precision = -1;  // a negative * precision is none
    }
    for (; *p == 'h'; ++p) --c.size;
    if (c.size < -2) c.size = -2;
    if (*p == 'l') {
        c.size = 1;
        ++p;
    }
    char ch = *p;
    if (ch != 0) ++p;
    switch (ch) {
    case 'd':
    case 'i': {
        long value = signed_argument(c, args);
        unsigned long magnitude =
            value < 0 ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
        char sign = value < 0 ? '-' : c.plus ? '+' : c.space ? ' ' : 0;
        put_number(out, c, magnitude, sign, 10, false);
        break;
    }
    case 'u':
        put_number(out, c, unsigned_argument(c, args), 0, 10, false);
        break;
    case 'x':
    case 'X':
        put_number(out, c, unsigned_argument(c, args), 0, 16, ch == 'X');
        break;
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
    return static_cast<int>(out.length);
}
