// The differential test's program on Windows: runs the toolkit sequence its argument names in
// the console, on the emulated PC over the console host, from the screen the fake front powers
// on with, its keys already in the keyboard buffer as DOSBox's KEYFEED leaves them. Then it
// waits for a key, so that the console harness reads the cells and the cursor the sequence left
// while they are still the program's.
//   difftest N
#include <cstdlib>

#include "pc/pc.h"
#include "pc/virtual/keyboard_buffer.h"
#include "pc/virtual/video_adapter.h"
#include "tests/pc/dos/toolkit_sequences.h"

int main(int argc, char** argv) {
    const int n = argc == 2 ? std::atoi(argv[1]) : -1;
    if (n < 0 || n >= toolkit_sequence_count) return 2;
    const toolkit_sequence& s = toolkit_sequences[n];
    // The PC powers on at its first service; the console host then puts the PC's cursor where
    // the console's was, and the fake front's is at the top-left corner.
    pc_video_mode();
    video_adapter::set_mode(s.mode);
    video_adapter::set_cursor_position(0, 0, 0);
    for (const std::uint16_t* k = s.keys; k != nullptr && *k != 0; ++k) keyboard_buffer::press(*k);
    run_toolkit_sequence(n);
    pc_read_keystroke();
    return 0;
}
