// What the host's C library makes of a case of the formatter's table (on Linux only): the text
// and count of its vsnprintf, or for what the formatter does not format, the text it gives
// instead, cut to the buffer in the same way.
#pragma once

#include <cstdio>
#include <cstring>

#include "tests/pc/format/format_cases.h"

inline int host_format(const format_case& c, char* buffer, std::size_t size) {
    if (c.not_formatted == nullptr) return c.run(std::vsnprintf, buffer, size);
    std::snprintf(buffer, size, "%s", c.not_formatted);
    return static_cast<int>(std::strlen(c.not_formatted));
}
