// The kitty keyboard protocol's key events (CSI code[:shifted[:base]] [; modifiers[:event]]
// [; text] u, and the legacy cursor and function key forms that carry the event type too), and
// the shift and lock state that they report: every press and release of a modifier or lock key
// and the modifiers of every key, which give the BIOS shift flags for real.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kitty_keys {

// What the events so far say of the keyboard: the BIOS shift flags, the standard byte low and
// the extended service's second byte high (left and right Ctrl and Alt, lock keys held, SysRq
// held). The Insert bit is the PC's own and stays 0 here.
struct keyboard {
    std::uint16_t flags = 0;
};

// Every key taken as released, the locks left as they are: for when the events of a while went
// elsewhere (to the shell, while the program was stopped).
void release_all(keyboard* k);

// A whole CSI sequence, ESC [ parameters final, as a terminal speaking the protocol sends it:
// its keystroke word, or key_sequences::no_key for a release, for a modifier or lock key, or for
// a sequence that is no key event. As on the PC one key gives one keystroke, whatever text it
// typed. The keyboard's state follows every key event, releases included. alt: an extra ESC
// came before it.
int csi(keyboard* k, const unsigned char* parameters, std::size_t length, unsigned char final,
        bool alt);

}  // namespace kitty_keys
