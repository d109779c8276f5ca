// The C library's stdout on the page: unbuffered, so that each printf lands at the cursor in the
// order it was called among the direct writes, as a DOS program expects; its bytes reach
// text_mode_stdout through web_standard_output.js, which calls back into the program here.
#include "pc/web/web_standard_output.h"

#include <cstdio>

#include "pc/text_mode_stdout.h"

extern "C" void web_take_standard_output(void (*writer)(const char*, int));

namespace {

bool attached = false;

void write(const char* bytes, int count) {
    if (count > 0) text_mode_stdout::write(bytes, static_cast<std::size_t>(count));
}

}  // namespace

namespace web_standard_output {

void attach() {
    if (attached) return;
    attached = true;
    std::fflush(stdout);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    web_take_standard_output(write);
}

}  // namespace web_standard_output
