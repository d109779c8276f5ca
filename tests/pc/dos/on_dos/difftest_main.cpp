// DIFFTEST N: runs toolkit sequence N of the differential test's table on the real BIOS, from
// the screen the fake front powers on with; SCRDUMP then saves what it left.
#include "pc/dos/bios_calls.h"
#include "pc/dos/runtime/command_tail.h"
#include "pc/pc.h"
#include "pc/pc_rules.h"
#include "tests/pc/dos/toolkit_sequences.h"

namespace {

// The number that the command line names.
int sequence_number() {
    int n = 0;
    for (int i = 1; i <= dos_command_tail[0]; ++i) {
        char c = dos_command_tail[i];
        if (c >= '0' && c <= '9') n = n * 10 + (c - '0');
    }
    return n;
}

// The fake front's power-on state: every cell a space in attribute 7, the cursor at (0, 0) in
// the shape of scan lines 6-7. The video memory after the page gets a pattern of its own, which
// the test finds there unchanged when nothing was written outside the page.
void power_on_screen() {
    const std::uint16_t page_end = pc_rules::page_bytes;
    std::uint16_t segment = pc_rules::text_segment(pc_video_mode());
    for (std::uint16_t offset = page_end; offset < page_end + 4096; ++offset) {
        machine::far_poke(segment, offset, 0xA5);
    }
    for (std::uint16_t offset = 0; offset < page_end;
         offset = static_cast<std::uint16_t>(offset + 2)) {
        pc_poke(segment, offset, ' ');
        pc_poke(segment, static_cast<std::uint16_t>(offset + 1), 0x07);
    }
    pc_set_cursor_position(0, 0, 0);
    pc_set_cursor_shape(6, 7);
}

}  // namespace

int main() {
    int n = sequence_number();
    if (n >= toolkit_sequence_count) return 1;
    power_on_screen();
    run_toolkit_sequence(n);
    return 0;
}
