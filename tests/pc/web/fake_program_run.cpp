// fake_program_run OUTPUT KEY...: a program's main on the fake front, with its keys (keystroke
// words, in hex) typed first and the C library's stdout the PC's, as a terminal's program has
// it; the screen it leaves, when it ends or waits for a key no longer there, is written to
// OUTPUT: the 4000 bytes of the page, then the cursor's column, row, shape start and end. The
// browser test compares a page of the same program with it. The program is compiled with its
// main named program_main.
#include <cstdio>
#include <cstdlib>

#include "pc/fake/fake_pc.h"
#include "pc/posix/c_standard_output.h"

#ifdef PROGRAM_IN_C
extern "C" int program_main(void);
#else
int program_main();
#endif

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT KEY...\n", argv[0]);
        return 2;
    }
    fake_pc::reset();
    for (int i = 2; i < argc; ++i) {
        fake_pc::type_key(static_cast<std::uint16_t>(std::strtoul(argv[i], nullptr, 16)));
    }
    // From here on stdout is the PC's: nothing more of this tool's own goes there.
    c_standard_output::attach();
    try {
        program_main();
    } catch (const fake_pc::keyboard_empty&) {
        // The program waits for a key: its screen is what the page shows then.
    }
    std::FILE* out = std::fopen(argv[1], "wb");
    const unsigned char cursor[4] = {
        static_cast<unsigned char>(fake_pc::cursor_x()),
        static_cast<unsigned char>(fake_pc::cursor_y()), fake_pc::cursor_start(),
        fake_pc::cursor_end()};
    if (out == nullptr || std::fwrite(fake_pc::screen(), 1, 4000, out) != 4000 ||
        std::fwrite(cursor, 1, 4, out) != 4 || std::fclose(out) != 0) {
        std::fprintf(stderr, "%s: cannot write\n", argv[1]);
        return 1;
    }
    return 0;
}
