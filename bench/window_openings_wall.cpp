// The window openings on the terminal front: each effect's wall time, from its call to its return.
#include <time.h>

#include "bench/window_openings.h"
#include "console/console.h"

namespace {

double now_ms() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

// Everything drawn before the first effect is on the terminal already, so it is not counted.
void start() {
    select_video_segment();
    clear_screen();
    key_ready();
}

double wall_ms(void (*open)()) {
    double begin = now_ms();
    open();
    return now_ms() - begin;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    return window_openings::run(argv[1], start, wall_ms);
}
