// The effects in one table, so that the wall-time run and the nominal run open the same windows.
#include "bench/window_openings.h"

#include <cstdio>

#include "console/console.h"

namespace window_openings {

const effect effects[7] = {
    {"explode", explode_window},
    {"unfold_horizontal", unfold_window_horizontal},
    {"unfold_vertical", unfold_window_vertical},
    {"sweep_right", sweep_window_right},
    {"sweep_left", sweep_window_left},
    {"sweep_down", sweep_window_down},
    {"sweep_up", sweep_window_up},
};

namespace {
const effect* current = nullptr;
void open_current() { current->open(3, 0, 0, 79, 24, 0x1F); }
}  // namespace

int run(const char* path, void (*start)(), double (*measure)(void (*)())) {
    std::FILE* out = std::fopen(path, "w");
    if (out == nullptr) return 1;
    start();
    for (const effect& e : effects) {
        current = &e;
        std::fprintf(out, "%s %.3f\n", e.name, measure(open_current));
    }
    return std::fclose(out) == 0 ? 0 : 1;
}

}  // namespace window_openings
