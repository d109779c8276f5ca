// The seven window opening effects, each run once on a large window, and where their timings go.
#pragma once

#include "console/console.h"

namespace window_openings {

struct effect {
    const char* name;
    void (*open)(i16 style, i16 left, i16 top, i16 right, i16 bottom, i16 attr);
};
extern const effect effects[7];

// Runs each effect on the whole screen and writes one line "name milliseconds" per effect to
// the file: milliseconds as measure() tells them around the effect.
int run(const char* path, void (*start)(), double (*measure)(void (*)()));

}  // namespace window_openings
