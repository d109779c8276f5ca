// A caller's buffer of exactly its stated size between guard bytes (poisoned for
// AddressSanitizer where it runs), for the fuzz targets: a read or a write past it is caught.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/asan_interface.h>
#define GUARDS_POISONED 1
#endif
#endif
#ifndef GUARDS_POISONED
#define ASAN_POISON_MEMORY_REGION(p, n) ((void)(p), (void)(n))
#define ASAN_UNPOISON_MEMORY_REGION(p, n) ((void)(p), (void)(n))
#endif

constexpr std::size_t guard_size = 64;
constexpr std::uint8_t guard_byte = 0xA5;

// A caller's buffer of a stated size with guard bytes before and after it.
class guarded {
  public:
    explicit guarded(std::size_t size) : size_(size), block_(size + 2 * guard_size, guard_byte) {
        ASAN_POISON_MEMORY_REGION(block_.data(), guard_size);
        ASAN_POISON_MEMORY_REGION(block_.data() + guard_size + size_, guard_size);
    }
    ~guarded() { check(); }
    guarded(const guarded&) = delete;
    guarded& operator=(const guarded&) = delete;

    std::uint8_t* data() { return block_.data() + guard_size; }
    char* text() { return reinterpret_cast<char*>(data()); }

    void check() {
        ASAN_UNPOISON_MEMORY_REGION(block_.data(), block_.size());
        for (std::size_t i = 0; i < guard_size; ++i) {
            if (block_[i] != guard_byte || block_[guard_size + size_ + i] != guard_byte) {
                fprintf(stderr, "a guard byte of a %zu-byte buffer was written\n", size_);
                abort();
            }
        }
        ASAN_POISON_MEMORY_REGION(block_.data(), guard_size);
        ASAN_POISON_MEMORY_REGION(block_.data() + guard_size + size_, guard_size);
    }

  private:
    std::size_t size_;
    std::vector<std::uint8_t> block_;
};
