// Fuzzes the reader of compiled terminfo entries and the decoder that reads the keys it found:
// any entry bytes (a damaged or hostile file: cut short, huge counts, offsets anywhere), then any
// key bytes. The reader must never read outside the entry, must keep only keys the table takes,
// and must take nothing from an entry it refuses; the decoder with those keys must never write
// past its room, and the split into feeds must not change its words.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "pc/terminal/keys/key_decoder.h"
#include "pc/terminal/keys/terminfo_entry.h"

namespace {

using words = std::vector<std::uint16_t>;

void check_table(const declared_keys::table& t, bool read) {
    if (!read && t.count != 0) {
        fprintf(stderr, "a refused entry left %zu keys\n", t.count);
        abort();
    }
    if (t.count > declared_keys::max_keys) abort();
    for (std::size_t i = 0; i < t.count; ++i) {
        const declared_keys::declared& k = t.keys[i];
        if (k.length < 2 || k.length > declared_keys::max_length || k.bytes[0] != 0x1B) {
            fprintf(stderr, "a declared key of %u bytes\n", k.length);
            abort();
        }
    }
}

words decode(const declared_keys::table* t, const std::string& bytes, std::size_t piece) {
    key_decoder::state d;
    d.declared = t;
    words all;
    constexpr std::uint16_t guard = 0xDEAD;
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        const std::size_t n = bytes.size() - at < piece ? bytes.size() - at : piece;
        std::vector<std::uint16_t> room(n + 2, guard);
        const std::size_t got = key_decoder::feed(
            &d, reinterpret_cast<const unsigned char*>(bytes.data()) + at, n, room.data(), n + 1);
        if (got > n + 1 || room[n + 1] != guard) {
            fprintf(stderr, "a feed of %zu bytes gave %zu words\n", n, got);
            abort();
        }
        all.insert(all.end(), room.begin(), room.begin() + static_cast<long>(got));
    }
    std::uint16_t last[2] = {guard, guard};
    const std::size_t got = key_decoder::timeout(&d, last, 1);
    if (got > 1 || last[1] != guard || key_decoder::waiting(&d)) abort();
    all.insert(all.end(), last, last + got);
    return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The entry's length in the first two bytes (low byte first), then the entry, then the keys:
    // the seeds are real entries so laid out. The entry is copied into a buffer of exactly its
    // size, so that any read past it is caught.
    const std::size_t wanted = size < 2 ? 0 : data[0] | static_cast<std::size_t>(data[1]) << 8;
    const std::size_t rest = size < 2 ? 0 : size - 2;
    const std::size_t entry_size = wanted < rest ? wanted : rest;
    const std::vector<std::uint8_t> entry(data + (size < 2 ? size : 2),
                                          data + (size < 2 ? size : 2) + entry_size);
    const std::string keys(reinterpret_cast<const char*>(data) + (size < 2 ? size : 2) + entry_size,
                           rest - entry_size);

    declared_keys::table t;
    const bool read =
        terminfo_entry::read_keys(entry.empty() ? nullptr : entry.data(), entry.size(), &t);
    check_table(t, read);

    const words whole = decode(&t, keys, keys.size() + 1);
    for (std::size_t piece : {1, 3, 7}) {
        if (decode(&t, keys, piece) != whole) {
            fprintf(stderr, "feeds of %zu bytes changed the words\n", piece);
            abort();
        }
    }
    return 0;
}
