// Standard output through DOS handle 1 (int 21h 40h): on the console DOS teletypes it at the
// cursor, keeping each cell's attribute; redirected, it goes to the file.
#include "pc/dos/bios_calls.h"
#include "pc/pc.h"

void pc_write_stdout(const char* bytes, std::size_t count) {
    dos::write(1, bytes, static_cast<std::uint16_t>(count));
}

// DOS's console output is already where the C library's standard output goes.
void pc_attach_c_stdout() {}
