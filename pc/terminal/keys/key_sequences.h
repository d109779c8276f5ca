// Which key a whole escape sequence names: the forms that xterm, VTE, kitty, rxvt, tmux/screen and
// the Linux console send for the keys that type no character, with their Shift, Ctrl and Alt.
// The key decoder finds where a sequence ends; this says what it means.
#pragma once

#include "pc/terminal/keys/control_sequence.h"

namespace key_sequences {

// What a sequence that names no key gives.
constexpr int no_key = -1;

// A whole CSI sequence, ESC [ parameters final, its parameters parsed: its keystroke word, or
// no_key. alt: an extra ESC came before it, as Alt sends it.
int csi(const control_sequence::parameters& p, unsigned char final, bool alt);

// A whole SS3 sequence, ESC O parameters final.
int ss3(const control_sequence::parameters& p, unsigned char final, bool alt);

// The Linux console's F1-F5, ESC [ [ A to ESC [ [ E.
int linux_function(unsigned char final, bool alt);

}  // namespace key_sequences
