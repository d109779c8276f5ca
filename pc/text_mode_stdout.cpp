// The PC's standard output in text mode: LF as CR LF, in chunks of a small buffer of its own.
#include "pc/text_mode_stdout.h"

#include "pc/pc.h"

namespace text_mode_stdout {

void write(const char* bytes, std::size_t count) {
    char chunk[256];
    std::size_t used = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (used + 2 > sizeof chunk) {
            pc_write_stdout(chunk, used);
            used = 0;
        }
        if (bytes[i] == '\n') chunk[used++] = '\r';
        chunk[used++] = bytes[i];
    }
    if (used > 0) pc_write_stdout(chunk, used);
}

}  // namespace text_mode_stdout
