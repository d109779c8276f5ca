// The differential test's page program: runs the toolkit sequence that the page's address names
// (difftest.html?n=N) in the browser, from the screen the fake front powers on with, its keys
// already in the keyboard buffer as DOSBox's KEYFEED leaves them; the test then reads window.pc.
#include <emscripten/emscripten.h>

#include "pc/pc.h"
#include "pc/virtual/keyboard_buffer.h"
#include "pc/virtual/video_adapter.h"
#include "tests/pc/dos/toolkit_sequences.h"

// clang-format off
EM_JS(int, sequence_number, (), {
    return Number(new URLSearchParams(location.search).get('n') || -1);
});
// clang-format on

int main() {
    const int n = sequence_number();
    if (n < 0 || n >= toolkit_sequence_count) return 1;
    const toolkit_sequence& s = toolkit_sequences[n];
    // The PC powers on at its first service, with an empty keyboard buffer: then the keys go in.
    pc_video_mode();
    video_adapter::set_mode(s.mode);
    for (const std::uint16_t* k = s.keys; k != nullptr && *k != 0; ++k) keyboard_buffer::press(*k);
    run_toolkit_sequence(n);
    return 0;
}
