// The key decoder: the bytes a terminal sends for keys, turned into BIOS keystroke words (scan
// code high, character low) as the extended keyboard service delivers them. A pure function of
// the bytes and of the time-outs: it knows nothing of file descriptors or clocks.
#pragma once

#include <cstddef>
#include <cstdint>

struct key_decoder {
    unsigned char pending[64];  // the start of a sequence not yet complete
    std::size_t length;
    bool swallowing;            // inside an unknown sequence, dropping it to its end
};

void key_decoder_reset(key_decoder* decoder);

// Feeds bytes as they were read; stores up to capacity keystroke words into out and returns how
// many. Bytes that may begin a longer sequence stay pending.
std::size_t key_decoder_feed(key_decoder* decoder, const unsigned char* bytes, std::size_t count,
                             std::uint16_t* out, std::size_t capacity);

// True while bytes are pending: the caller waits a short time-out for more, then calls
// key_decoder_timeout.
bool key_decoder_waiting(const key_decoder* decoder);

// No further byte came within the time-out: what is pending is taken as it stands (a lone ESC
// is the Esc key, ESC and a character an Alt key, a cut-off sequence is dropped).
std::size_t key_decoder_timeout(key_decoder* decoder, std::uint16_t* out, std::size_t capacity);
