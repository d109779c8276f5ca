// The key decoder: the bytes a terminal sends for keys, turned into BIOS keystroke words (scan
// code high, character low) as the extended keyboard service delivers them. A pure function of
// the bytes and of the time-outs: it knows nothing of file descriptors or clocks.
#pragma once

#include <cstddef>
#include <cstdint>

struct key_decoder {
    unsigned char pending[64];  // the start of a sequence not yet complete
    std::size_t length;
    bool swallowing;  // inside an unknown sequence, dropping it to its end
};

void key_decoder_reset(key_decoder* decoder);

// Feeds bytes as they were read; stores up to capacity keystroke words into out and returns how
// many. Bytes that may begin a longer sequence stay pending. A feed of count bytes yields at most
// count + 1 words (the one more when bytes held from an earlier feed settle into two keys, as
// ESC ESC x does: Esc, then Alt-x); with room for that many nothing is lost, and words beyond
// capacity are dropped. How the bytes are split into feeds never changes the words.
std::size_t key_decoder_feed(key_decoder* decoder, const unsigned char* bytes, std::size_t count,
                             std::uint16_t* out, std::size_t capacity);

// True while bytes are pending: the caller waits a short time-out for more, then calls
// key_decoder_timeout.
bool key_decoder_waiting(const key_decoder* decoder);

// No further byte came within the time-out: what is pending is taken as it stands (a lone ESC
// is the Esc key, ESC and a character an Alt key, ESC ESC Alt-Esc, a cut-off sequence is
// dropped). At most one word; the decoder is empty afterwards.
std::size_t key_decoder_timeout(key_decoder* decoder, std::uint16_t* out, std::size_t capacity);
