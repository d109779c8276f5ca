// The start-up questions asked, and the terminal's answers picked out of its input.
#include "pc/terminal/keys/terminal_replies.h"

#include <cstring>
#include <string>

#include "pc/posix/posix_io.h"
#include "pc/terminal/keys/control_sequence.h"
#include "pc/terminal/keys/position_report.h"
#include "pc/terminal/tty.h"

namespace terminal_replies {

namespace {

// Just count numbers after a '?' (ESC [ ? a ; b), each with its digits and no sub-parameter.
bool private_numbers(const control_sequence::parameters& p, std::size_t count) {
    if (p.marker != '?' || p.count != count || p.sub_parameters) return false;
    for (std::size_t i = 0; i < count; ++i) {
        if (!p.given(i)) return false;
    }
    return true;
}

// One control sequence: its parameter and intermediate bytes and its final byte. True when it
// is one of the answers, noted in found.
bool note(const unsigned char* bytes, std::size_t length, unsigned char final, answers* found) {
    control_sequence::parameters p;
    if (!control_sequence::parse(bytes, length, &p)) return false;
    if (final == 'R') {
        int x, y;
        if (!position_report::read(p, final, &x, &y)) return false;
        found->position = true;
        found->x = x;
        found->y = y;
        return true;
    }
    if (final == 'c') {
        // ESC [ ? 1 ; 2 c, ESC [ ? 6 2 ; 1 ; 4 c ...: any private list of numbers.
        if (p.marker != '?' || p.intermediate_count != 0 || p.sub_parameters) return false;
        found->device_attributes = true;
        return true;
    }
    if (final == 'y' && p.intermediate_count == 1 && p.intermediates[0] == '$') {
        if (!private_numbers(p, 2)) return false;
        int* mode = p.value(0) == 1036   ? &found->meta_sends_escape
                    : p.value(0) == 1006 ? &found->sgr_mouse
                    : p.value(0) == 1002 ? &found->button_tracking
                                         : nullptr;
        if (!mode) return false;
        // A terminal answers once; should two answers come, the first holds.
        if (*mode < 0) *mode = static_cast<int>(p.value(1));
        return true;
    }
    if (final == 'u' && p.intermediate_count == 0) {
        if (!private_numbers(p, 1)) return false;
        found->kitty_keyboard = true;
        found->kitty_flags = static_cast<int>(p.value(0));
        return true;
    }
    return false;
}

// An operating system command's answer from bytes[i] (ESC ]): the end of it, after its BEL or
// ST, when it is complete and answers the cursor colour question (ESC ] 12 ; ...); else 0.
std::size_t cursor_colour_answer_end(const unsigned char* bytes, std::size_t n, std::size_t i) {
    static const char prefix[] = "\x1b]12;";
    if (n - i < sizeof prefix - 1 || std::memcmp(bytes + i, prefix, sizeof prefix - 1) != 0)
        return 0;
    for (std::size_t end = i + sizeof prefix - 1; end < n; ++end) {
        if (bytes[end] == 0x07) return end + 1;
        if (bytes[end] == control_sequence::esc)
            return end + 1 < n && bytes[end + 1] == '\\' ? end + 2 : 0;
    }
    return 0;
}

}  // namespace

void take(unsigned char* bytes, std::size_t* count, answers* found) {
    std::size_t n = *count;
    std::size_t i = 0;
    while (i + 1 < n) {
        if (bytes[i] == control_sequence::esc && bytes[i + 1] == ']') {
            std::size_t end = cursor_colour_answer_end(bytes, n, i);
            if (end == 0) {
                ++i;
                continue;
            }
            found->cursor_colour = true;
            std::memmove(bytes + i, bytes + end, n - end);
            n -= end - i;
            continue;
        }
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

long long ask(bool ask_cursor_colour) {
    std::string asked = questions;
    if (ask_cursor_colour) asked += cursor_colour_question;
    tty::send(asked + last_questions);
    return posix_io::monotonic_ms();
}

void await(long long asked_ms, answers* found, unsigned char* keys, std::size_t capacity,
           std::size_t* count) {
    *count = 0;
    // A terminal that answers nothing costs the whole patience; one that answers the device
    // attributes but not the cursor report (none is known) a short grace after them.
    const long long patience_ms = 200, grace_after_attributes_ms = 20;
    long long deadline = asked_ms + patience_ms;
    bool graced = false;
    while (!found->position) {
        if (found->device_attributes && !graced) {
            graced = true;
            long long grace = posix_io::monotonic_ms() + grace_after_attributes_ms;
            if (grace < deadline) deadline = grace;
        }
        long long left = deadline - posix_io::monotonic_ms();
        if (left < 0) left = 0;
        if (*count >= capacity) return;
        // Answers already there are taken even when the patience has passed: the program may
        // have been busy for longer than it while they came.
        std::size_t n = tty::read_input(keys + *count, capacity - *count, static_cast<int>(left));
        *count += n;
        if (n > 0) {
            take(keys, count, found);
        } else if (left == 0) {
            return;
        }
    }
}

}  // namespace terminal_replies
