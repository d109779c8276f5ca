// The kitty keyboard protocol's key events (CSI code[:shifted[:base]] [; modifiers[:event]]
// [; text] u, and the legacy cursor and function key forms that carry the event type too) as
// keystroke words; each also tells the shift and lock state (kitty_shift_flags).
#pragma once

#include "pc/terminal/keys/control_sequence.h"
#include "pc/terminal/keys/kitty_shift_flags.h"

namespace kitty_keys {

// A whole CSI sequence, ESC [ parameters final (its parameters parsed), as a terminal speaking
// the protocol sends it: its keystroke word, or key_sequences::no_key for a release, for a
// modifier or lock key, or for a sequence that is no key event. As on the PC one key gives one
// keystroke, whatever text it typed. The keyboard's state follows every key event, releases
// included. alt: an extra ESC came before it.
int csi(kitty_shift_flags::keyboard* k, const control_sequence::parameters& p, unsigned char final,
        bool alt);

}  // namespace kitty_keys
