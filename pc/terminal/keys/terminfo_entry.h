// The key strings of a compiled terminfo entry, in the format term(5) documents: a header of six
// 16-bit numbers, the names, the booleans, the numbers (16 bits each, or 32 in the extended
// format), the string offsets and the string table. The file comes from outside the program, so
// every count and offset is checked against the bytes that are there; an entry that does not add
// up is no entry at all.
#pragma once

#include <cstddef>

#include "pc/terminal/keys/declared_keys.h"

namespace terminfo_entry {

// More than any entry holds (the extended format's own limit): a longer file is not an entry.
constexpr std::size_t max_size = 32768;

// Adds the keys that the entry's bytes declare to *keys; false, with nothing added, when the bytes
// are no compiled entry (a wrong magic number, counts that overrun the bytes, a size over
// max_size). A key string that is cut off, points outside the string table, or that the table
// does not take (declared_keys::add) is left out on its own.
bool read_keys(const unsigned char* bytes, std::size_t size, declared_keys::table* keys);

}  // namespace terminfo_entry
