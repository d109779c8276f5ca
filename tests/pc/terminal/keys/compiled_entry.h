// Compiled terminfo entries made in a test, in either number format of term(5), with the string
// capabilities a case gives and every other part as small as the format allows.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace compiled_entry {

enum class format { legacy, extended };

// The standard places of the keys' strings.
constexpr int kbs = 55, kdch1 = 59, kcud1 = 61, kf1 = 66, kf10 = 67, kf2 = 68, kf3 = 69, kf4 = 70,
              kf7 = 73, kf8 = 74, khome = 76, kcub1 = 79, kcuf1 = 83, kcuu1 = 87, kb2 = 141,
              kent = 165, kf11 = 216, kf13 = 218;

inline void put16(std::string* out, int n) {
    out->push_back(static_cast<char>(n & 0xFF));
    out->push_back(static_cast<char>((n >> 8) & 0xFF));
}

// An entry named `name` with three booleans and two numbers (so that the padding before the
// numbers is exercised when the name's length asks for it) and the given strings.
inline std::string make(const std::map<int, std::string>& strings, format f = format::legacy,
                        const std::string& name = "test|a test entry") {
    const int count = strings.empty() ? 0 : strings.rbegin()->first + 1;
    std::string table;
    std::string offsets;
    for (int i = 0; i < count; ++i) {
        const auto s = strings.find(i);
        if (s == strings.end()) {
            put16(&offsets, -1);
            continue;
        }
        put16(&offsets, static_cast<int>(table.size()));
        table += s->second;
        table.push_back('\0');
    }
    std::string out;
    put16(&out, f == format::legacy ? 0432 : 01036);
    put16(&out, static_cast<int>(name.size() + 1));
    put16(&out, 3);
    put16(&out, 2);
    put16(&out, count);
    put16(&out, static_cast<int>(table.size()));
    out += name;
    out.push_back('\0');
    out += std::string(3, '\1');
    if (out.size() % 2 != 0) out.push_back('\0');
    for (int n = 0; n < 2; ++n) {
        put16(&out, 80);
        if (f == format::extended) put16(&out, 0);
    }
    return out + offsets + table;
}

}  // namespace compiled_entry
