// Help and usage texts are read on an 80-column terminal, where a line of 80 characters or more
// wraps (or leaves the cursor past the edge): the lines of a text that would.
#pragma once

#include <cstddef>
#include <string>

inline std::string lines_wider_than(const std::string& text, std::size_t columns) {
    std::string wide;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (end - start > columns) wide += text.substr(start, end - start) + "\n";
        start = end + 1;
    }
    return wide;
}
