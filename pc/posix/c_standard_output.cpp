// stdout as a custom stream (glibc's fopencookie) over pc_write_stdout. Unbuffered, since a
// program of the DOS years mixes printf with direct screen output and expects each at the cursor
// in the order it was called; text mode, since DOS wrote a line feed as CR LF.
#include "pc/posix/c_standard_output.h"

#include <sys/types.h>

#include <cstdio>

#include "pc/text_mode_stdout.h"

namespace {

bool attached = false;

ssize_t write_text_mode(void*, const char* bytes, size_t count) {
    text_mode_stdout::write(bytes, count);
    return static_cast<ssize_t>(count);
}

}  // namespace

namespace c_standard_output {

void attach() {
    if (attached) return;
    attached = true;
    std::fflush(stdout);
    cookie_io_functions_t functions = {nullptr, write_text_mode, nullptr, nullptr};
    FILE* stream = fopencookie(nullptr, "w", functions);
    if (stream == nullptr) return;  // stdout stays as it was: still the program's output
    std::setvbuf(stream, nullptr, _IONBF, 0);
    stdout = stream;
}

}  // namespace c_standard_output
