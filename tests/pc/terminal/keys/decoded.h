// Decoding a byte string as a terminal sends it, whole and byte by byte, for the key decoder's
// tables of cases.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "pc/terminal/keys/key_decoder.h"

#define ESC "\033"
#define CSI "\033["
#define SS3 "\033O"

using words = std::vector<std::uint16_t>;

// Feeds the bytes in pieces of `piece` bytes (0: all at once) into a fresh decoder (one for a
// terminal with the kitty keyboard protocol, if kitty; one that reads the keys a terminal
// declares, if declared), then lets the time-out pass once nothing more comes.
inline words decode(const std::string& bytes, std::size_t piece = 0, bool kitty = false,
                    const declared_keys::table* declared = nullptr) {
    key_decoder::state d;
    d.kitty_keyboard = kitty;
    d.declared = declared;
    words all;
    std::uint16_t out[80];
    const std::size_t step = piece == 0 ? bytes.size() : piece;
    for (std::size_t at = 0; at < bytes.size(); at += step) {
        const std::size_t n = std::min(step, bytes.size() - at);
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + at;
        const std::size_t got = key_decoder::feed(&d, p, n, out, n + 1);
        all.insert(all.end(), out, out + got);
    }
    if (key_decoder::waiting(&d)) {
        const std::size_t got = key_decoder::timeout(&d, out, 1);
        all.insert(all.end(), out, out + got);
    }
    EXPECT_FALSE(key_decoder::waiting(&d));
    return all;
}

struct sent {
    std::string bytes;
    words expected;
};

inline void expect_decoded(const std::vector<sent>& cases, bool kitty = false,
                           const declared_keys::table* declared = nullptr) {
    for (const sent& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.bytes));
        EXPECT_EQ(decode(c.bytes, 0, kitty, declared), c.expected);
        EXPECT_EQ(decode(c.bytes, 1, kitty, declared), c.expected);
    }
}

// The same with the kitty keyboard protocol on.
inline void expect_kitty_decoded(const std::vector<sent>& cases) { expect_decoded(cases, true); }
