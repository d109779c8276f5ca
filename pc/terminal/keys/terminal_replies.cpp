// Picking the terminal's answers out of its input at start.
#include "pc/terminal/keys/terminal_replies.h"

#include <cstring>

#include "pc/posix/posix_io.h"
#include "pc/terminal/keys/control_sequence.h"
#include "pc/terminal/keys/position_report.h"
#include "pc/terminal/tty.h"

namespace terminal_replies {

namespace {

constexpr int number_limit = 100000;

// Up to two decimal parameters after a '?' (ESC [ ? a ; b): false for any other form.
bool private_numbers(const unsigned char* p, std::size_t length, int* numbers, int* count) {
    if (length == 0 || p[0] != '?') return false;
    *count = 0;
    bool digits = false;
    int value = 0;
    for (std::size_t i = 1; i <= length; ++i) {
        if (i == length || p[i] == ';') {
            if (!digits || *count == 2) return false;
            numbers[(*count)++] = value;
            value = 0;
            digits = false;
        } else if (p[i] >= '0' && p[i] <= '9') {
            if (value < number_limit) value = value * 10 + (p[i] - '0');
            digits = true;
        } else {
            return false;
        }
    }
    return true;
}

// One control sequence: its parameter and intermediate bytes and its final byte. True when it
// is one of the answers, noted in found.
bool note(const unsigned char* p, std::size_t length, unsigned char final, answers* found) {
    int numbers[2];
    int count = 0;
    if (final == 'R') {
        int x, y;
        if (!position_report::read(p, length, final, &x, &y)) return false;
        found->position = true;
        found->x = x;
        found->y = y;
        return true;
    }
    if (final == 'c') {
        // ESC [ ? 1 ; 2 c, ESC [ ? 6 2 ; 1 ; 4 c ...: any private list of numbers.
        if (length == 0 || p[0] != '?') return false;
        for (std::size_t i = 1; i < length; ++i) {
            if (!((p[i] >= '0' && p[i] <= '9') || p[i] == ';')) return false;
        }
        found->device_attributes = true;
        return true;
    }
    if (final == 'y' && length >= 2 && p[length - 1] == '$') {
        if (!private_numbers(p, length - 1, numbers, &count) || count != 2) return false;
        if (numbers[0] != 1036) return false;
        // A terminal answers once; should two answers come, the first holds.
        if (found->meta_sends_escape < 0) found->meta_sends_escape = numbers[1];
        return true;
    }
    if (final == 'u') {
        if (!private_numbers(p, length, numbers, &count) || count != 1) return false;
        found->kitty_keyboard = true;
        found->kitty_flags = numbers[0];
        return true;
    }
    return false;
}

}  // namespace

void take(unsigned char* bytes, std::size_t* count, answers* found) {
    std::size_t n = *count;
    std::size_t i = 0;
    while (i + 1 < n) {
        if (bytes[i] != control_sequence::esc || bytes[i + 1] != '[') {
            ++i;
            continue;
        }
        std::size_t start = i + 2;
        std::size_t end = start;
        while (end < n && control_sequence::is_parameter_or_intermediate(bytes[end])) ++end;
        if (end == n || !control_sequence::is_final(bytes[end]) ||
            !note(bytes + start, end - start, bytes[end], found)) {
            ++i;
            continue;
        }
        std::memmove(bytes + i, bytes + end + 1, n - (end + 1));
        n -= end + 1 - i;
    }
    *count = n;
}

void ask(answers* found, unsigned char* keys, std::size_t capacity, std::size_t* count) {
    *count = 0;
    tty::send(questions);
    const long long patience_ms = 200;
    long long deadline = posix_io::monotonic_ms() + patience_ms;
    while (!found->device_attributes) {
        long long left = deadline - posix_io::monotonic_ms();
        if (left <= 0 || *count >= capacity) return;
        std::size_t n = tty::read_input(keys + *count, capacity - *count, static_cast<int>(left));
        *count += n;
        if (n > 0) take(keys, count, found);
    }
}

}  // namespace terminal_replies
