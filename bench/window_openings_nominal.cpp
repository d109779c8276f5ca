// The window openings on the fake front: each effect's nominal time, the sum of the waits it asks.
#include "bench/window_openings.h"
#include "console/console.h"
#include "pc/fake/fake_pc.h"

namespace {

void start() {
    fake_pc::reset();
    select_video_segment();
}

double nominal_ms(void (*open)()) {
    unsigned long before = fake_pc::total_delay_ms();
    open();
    return static_cast<double>(fake_pc::total_delay_ms() - before);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    return window_openings::run(argv[1], start, nominal_ms);
}
