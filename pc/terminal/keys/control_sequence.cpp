// The parameters of a control sequence, read once for every family that dispatches on them.
#include "pc/terminal/keys/control_sequence.h"

namespace control_sequence {

namespace {

constexpr bool is_marker(unsigned char c) { return c >= 0x3C && c <= 0x3F; }
constexpr bool is_intermediate(unsigned char c) { return c >= 0x20 && c <= 0x2F; }

unsigned append_digit(unsigned value, unsigned char digit) {
    const unsigned d = digit - '0';
    // The test runs before the multiplication, so nothing wraps, and a value at the limit stays
    // there: 111411 then 2 gives 1114112, the limit itself, while 111411 then 3 is capped to it.
    return value > (number_limit - d) / 10 ? number_limit : value * 10 + d;
}

}  // namespace

// On false, out keeps what was read before the offending byte.
bool parse(const unsigned char* bytes, std::size_t length, parameters* out) {
    *out = parameters();
    std::size_t i = 0;
    if (i < length && is_marker(bytes[i])) out->marker = bytes[i++];
    std::size_t part = 0;
    for (; i < length && !is_intermediate(bytes[i]); ++i) {
        const unsigned char c = bytes[i];
        // The first byte opens parameter 0 even when it is a semicolon, so ";5" counts two: an
        // empty one, then 5.
        if (out->count == 0) {
            out->count = 1;
            out->list[0].parts = 1;
        }
        const std::size_t at = out->count - 1;
        // Past max_parameters p is null: bytes are still checked and counted, but their digits are
        // dropped.
        parameter* p = at < max_parameters ? &out->list[at] : nullptr;
        if (c == ';') {
            ++out->count;
            part = 0;
            if (at + 1 < max_parameters) out->list[at + 1].parts = 1;
        } else if (c == ':') {
            ++part;
            out->sub_parameters = true;
            // parts can exceed max_parts, so a reader must bound its index into value and given.
            if (p) ++p->parts;
        } else if (c >= '0' && c <= '9') {
            if (p && part < max_parts) {
                p->value[part] = append_digit(p->value[part], c);
                p->given[part] = true;
            }
        } else {
            return false;  // a marker after the start
        }
    }
    for (; i < length; ++i) {
        if (!is_intermediate(bytes[i])) return false;  // a parameter byte after an intermediate
        if (out->intermediate_count < max_intermediates) {
            out->intermediates[out->intermediate_count] = bytes[i];
        }
        ++out->intermediate_count;
    }
    return true;
}

}  // namespace control_sequence
