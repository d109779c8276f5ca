// The key decoder: the bytes a terminal sends for keys, turned into BIOS keystroke words (scan
// code high, character low) as the extended keyboard service delivers them. A pure function of
// the bytes and of the time-outs: it knows nothing of file descriptors or clocks.
#pragma once

#include <cstddef>
#include <cstdint>

#include "pc/terminal/charset.h"
#include "pc/terminal/keys/declared_keys.h"
#include "pc/terminal/keys/kitty_shift_flags.h"
#include "pc/terminal/keys/mouse_reports.h"
#include "pc/virtual/input_events.h"

namespace key_decoder {

// The longest start of a sequence held between feeds. A feed of count bytes yields at most
// count + 1 words (the one more when bytes held from an earlier feed settle into two keys, as
// ESC ESC x does: Esc, then Alt-x) and a time-out at most one, so room for count + max_pending
// words, or max_pending after a time-out, always suffices.
constexpr std::size_t max_pending = 64;

// The mouse's reports decoded since they were last taken (take_mouse_reports): enough for every
// report that a feed of 256 bytes, and what was pending before them, can hold.
constexpr std::size_t max_mouse_reports = 64;

// A decoder between feeds: the start of a sequence not yet complete. A new one is empty.
struct state {
    unsigned char pending[max_pending] = {};
    std::size_t length = 0;
    bool swallowing = false;  // inside an over-long sequence, dropping it to its end
    // What the locale says the keys come in.
    locale_charset::charset charset = locale_charset::charset::utf8;
    // The terminal speaks the kitty keyboard protocol: every key comes as a whole sequence, Esc
    // too (CSI 27 u), and Alt is a modifier of the sequence, never an ESC before a key.
    bool kitty_keyboard = false;
    kitty_shift_flags::keyboard keyboard;  // the shift and lock state its events tell
    // The keys that the terminal's description declares (its terminfo entry), read besides the
    // built-in tables; none when it has none. Never with the kitty keyboard protocol, whose
    // sequences say which key they are.
    const declared_keys::table* declared = nullptr;
    // The mouse: the buttons its reports left down, and the reports not yet taken.
    std::uint8_t mouse_buttons = 0;
    mouse_reports::report mouse[max_mouse_reports];
    std::size_t mouse_count = 0;
};

// Feeds bytes as they were read; stores up to capacity keystroke words into out and returns how
// many. Bytes that may begin a longer sequence stay pending. With room for count + 1 words
// nothing is lost; words beyond capacity are dropped. How the bytes are split into feeds never
// changes the words.
std::size_t feed(state* decoder, const unsigned char* bytes, std::size_t count, std::uint16_t* out,
                 std::size_t capacity);

// The same bytes as events in the order they came, the keys' words and the mouse's reports
// interleaved as the terminal sent them, so that the PC takes them in that order (nothing is
// kept for take_mouse_reports then). With room for count + 1 events nothing is lost.
std::size_t feed_events(state* decoder, const unsigned char* bytes, std::size_t count,
                        input_events::event* out, std::size_t capacity);

// The mouse's reports decoded since the last call, oldest first, up to capacity; afterwards none
// is kept. A report is never a keystroke word; reports beyond max_mouse_reports were dropped.
std::size_t take_mouse_reports(state* decoder, mouse_reports::report* out, std::size_t capacity);

// True while bytes are pending that only a time-out can settle: the caller waits a short time
// for more, then calls timeout. Never with the kitty keyboard protocol: no key is a lone ESC or
// the start of another's sequence there, so pending bytes are a sequence that a read cut in two,
// and the bytes that follow settle it, whenever they come.
bool waiting(const state* decoder);

// No further byte came within the time-out: what is pending is taken as it stands (a lone ESC
// is the Esc key, ESC and a character an Alt key, ESC ESC Alt-Esc, a cut-off sequence is
// dropped; with the kitty keyboard protocol everything is dropped). At most one word; the
// decoder is empty afterwards.
std::size_t timeout(state* decoder, std::uint16_t* out, std::size_t capacity);

// The terminal was handed back for a while (the program was stopped): keys pressed or released
// meanwhile went elsewhere, so none is taken as held any longer (mouse buttons neither); the
// locks stay as last told.
void forget_keys_held(state* decoder);

// Drops from a terminal's declared keys those whose bytes the built-in tables already read as the
// same key: what is left is only what the entry changes or adds, which is all the decoder need
// look for (none at all for the terminals the tables were made from).
void drop_known(declared_keys::table* keys);

// The BIOS shift flags (standard byte low, extended byte high) as the kitty keyboard protocol's
// events have told them; 0 without the protocol, whose keys tell nothing of the kind.
std::uint16_t shift_flags(const state* decoder);

}  // namespace key_decoder
