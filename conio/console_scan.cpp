// cscanf: scanf's conversions over keys read from the console with echo. The key that ends a
// field is pushed back with ungetch for the next read, as Turbo C's did, and is echoed only when
// it is taken. Ctrl-Z (1Ah) ends the input, as it ends a DOS console's.
#include <cstdarg>

#include "conio/conio.h"
#include "conio/conio_state.h"

namespace {

// Keys come from next_key as 0 to 255, so a negative value cannot be mistaken for one. The same -1
// is what cscanf answers when the input ends before its first conversion.
constexpr int end_of_input = -1;

struct key_source {
    int held = -2;  // a key looked at and not taken; -2 when none
    int taken = 0;  // keys taken so far, for %n
};

// Reads the keyboard only when nothing is held, so repeated calls see the same key. End of input
// is held too, and no further key is waited for after it.
int peek(key_source* in) {
    if (in->held == -2) {
        int c = conio::next_key();
        in->held = c == 0x1A ? end_of_input : c;
    }
    return in->held;
}

// Expects a peek before it: the echo and the count apply to the key held. End of input is negative
// and so is not echoed.
void take(key_source* in) {
    if (in->held >= 0) putch(in->held);
    in->held = -2;
    ++in->taken;
}

bool is_space(int c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

int digit_value(int c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    // 99 is above every base in use, so a key that is no digit fails the callers' test against the
    // base.
    return 99;
}

void skip_spaces(key_source* in) {
    while (is_space(peek(in))) take(in);
}

// An integer of up to width keys in base (0: as C writes it, 0x hexadecimal, 0 octal). False
// when no digit came.
bool scan_integer(key_source* in, int width, int base, unsigned long* value, bool* negative) {
    int used = 0;
    *negative = false;
    *value = 0;
    int c = peek(in);
    if ((c == '-' || c == '+') && used < width) {
        *negative = c == '-';
        take(in);
        ++used;
    }
    bool any = false;
    // A leading 0 is already a complete number, until an x after it demands at least one
    // hexadecimal digit. In base 0, "017" goes on in octal and gives 15, while "0x1F" gives 31.
    if ((base == 0 || base == 16) && peek(in) == '0' && used < width) {
        take(in);
        ++used;
        any = true;
        if ((peek(in) == 'x' || peek(in) == 'X') && used < width) {
            take(in);
            ++used;
            base = 16;
            any = false;
        } else if (base == 0) {
            base = 8;
        }
    }
    if (base == 0) base = 10;
    // The width is tested first, so a full field does not wait for another key. Too many digits
    // wrap around in the unsigned value.
    while (used < width && digit_value(peek(in)) < base) {
        *value = *value * static_cast<unsigned long>(base) +
                 static_cast<unsigned long>(digit_value(peek(in)));
        take(in);
        ++used;
        any = true;
    }
    return any;
}

// The argument list comes by pointer, so that each va_arg here also moves the caller's list on to
// its next argument.
void store_integer(va_list* args, int size, unsigned long value, bool negative) {
    unsigned long v = negative ? 0ul - value : value;
    if (size == 'H') {
        *va_arg(*args, signed char*) = static_cast<signed char>(v);
    } else if (size == 'h') {
        *va_arg(*args, short*) = static_cast<short>(v);
    } else if (size == 'l') {
        *va_arg(*args, long*) = static_cast<long>(v);
    } else {
        *va_arg(*args, int*) = static_cast<int>(v);
    }
}

// The scanset of %[...] at format (after the '['); answers where the format goes on.
const char* scanset_end(const char* format) {
    const char* p = format;
    if (*p == '^') ++p;
    // A ']' right after the '[' or the '^' belongs to the set instead of closing it. An unclosed
    // set leaves the answer at the format's final zero, which scan checks for.
    if (*p == ']') ++p;
    while (*p != 0 && *p != ']') ++p;
    return p;
}

bool in_scanset(const char* set, const char* end, int c) {
    bool negated = *set == '^';
    if (negated) ++set;
    bool found = false;
    for (const char* p = set; p < end; ++p) {
        // A '-' makes a range only with a character on both sides: "a-f" takes a to f, while in
        // "a-" the '-' stands for itself.
        if (p[1] == '-' && p + 2 < end) {
            if (c >= static_cast<unsigned char>(p[0]) && c <= static_cast<unsigned char>(p[2])) {
                found = true;
            }
            p += 2;
        } else if (static_cast<unsigned char>(*p) == c) {
            found = true;
        }
    }
    return found != negated;
}

// For "%d,%d" and the keys "12,-3" and Enter, 12 is stored, the comma matched and -3 stored. Enter
// stays held, is pushed back, and the answer is 2.
int scan(const char* format, va_list* args) {
    key_source in;
    int stored = 0;
    bool any_conversion = false;
    for (const char* f = format; *f != 0; ++f) {
        if (is_space(static_cast<unsigned char>(*f))) {
            // Matches any run of white space, even none, but has to see the key after the run to
            // know that it has ended.
            skip_spaces(&in);
            continue;
        }
        if (*f != '%' || f[1] == '%') {
            if (*f == '%') ++f;
            if (peek(&in) != static_cast<unsigned char>(*f)) break;
            take(&in);
            continue;
        }
        ++f;
        bool suppress = *f == '*';
        if (suppress) ++f;
        int width = 0;
        while (*f >= '0' && *f <= '9') {
            if (width < 10000) width = width * 10 + (*f - '0');  // wider reads the whole line
            ++f;
        }
        int size = 0;
        if (*f == 'h') {
            size = 'h';
            if (*++f == 'h') {
                size = 'H';
                ++f;
            }
        } else if (*f == 'l' || *f == 'L') {
            size = 'l';
            ++f;
        }
        char conversion = *f;
        if (conversion == 0) break;
        // Handled before any key is looked at, so %n never waits for input, and it does not add to
        // the count answered.
        if (conversion == 'n') {
            if (!suppress) store_integer(args, size, static_cast<unsigned long>(in.taken), false);
            continue;
        }
        if (conversion != 'c' && conversion != '[') skip_spaces(&in);
        // Once a conversion has begun, even a suppressed one, the end of input answers the count
        // so far, which may be 0. Nothing needs pushing back here.
        if (peek(&in) == end_of_input) return any_conversion ? stored : end_of_input;
        any_conversion = true;
        if (conversion == 'd' || conversion == 'i' || conversion == 'u' || conversion == 'o' ||
            conversion == 'x' || conversion == 'X') {
            int base = conversion == 'i'                          ? 0
                       : conversion == 'o'                        ? 8
                       : (conversion == 'x' || conversion == 'X') ? 16
                                                                  : 10;
            unsigned long value;
            bool negative;
            if (!scan_integer(&in, width > 0 ? width : 1000, base, &value, &negative)) break;
            if (!suppress) {
                store_integer(args, size, value, negative);
                ++stored;
            }
        } else if (conversion == 'c') {
            // No zero is written after the characters, so the caller's buffer needs just the
            // width, or one byte without a width.
            char* to = suppress ? nullptr : va_arg(*args, char*);
            int count = width > 0 ? width : 1;
            for (int i = 0; i < count; ++i) {
                int c = peek(&in);
                if (c == end_of_input) break;
                if (to != nullptr) to[i] = static_cast<char>(c);
                take(&in);
            }
            if (!suppress) ++stored;
        } else if (conversion == 's' || conversion == '[') {
            const char* set = f + 1;
            const char* set_end = set;
            if (conversion == '[') {
                set_end = scanset_end(set);
                if (*set_end == 0) break;
                // Leaves f on the closing ']', which the loop's own step then passes.
                f = set_end;
            }
            char* to = suppress ? nullptr : va_arg(*args, char*);
            int count = 0;
            // The zero comes on top of the limit: "%5s" can write six bytes.
            int limit = width > 0 ? width : 32767;
            while (count < limit) {
                int c = peek(&in);
                if (c == end_of_input) break;
                bool fits = conversion == 's' ? !is_space(c) : in_scanset(set, set_end, c);
                if (!fits) break;
                if (to != nullptr) to[count] = static_cast<char>(c);
                take(&in);
                ++count;
            }
            // An empty field ends the scan before anything is written to the caller's buffer.
            if (count == 0) break;
            if (to != nullptr) {
                to[count] = 0;
                ++stored;
            }
        } else {
            break;  // a conversion this console does not read (no floating point)
        }
    }
    // The pushback slot is free, since next_key empties it before reading the keyboard. A held 0
    // keeps its place too: next_key gives the pushed back character before the pending scan code.
    if (in.held >= 0) ungetch(in.held);
    return stored;
}

}  // namespace

extern "C" int cscanf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    int stored = scan(format, &args);
    va_end(args);
    return stored;
}
