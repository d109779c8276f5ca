// The measured sessions, as keys of the editor's model: the model says what the screen must show
// after each, so that a run can check that no key was lost.
#pragma once

#include <vector>

#include "tests/support/editor_model.h"

// The fixed editing session: a walk of 100 arrow keys, 50 Enter-and-move pairs, ten board
// switches (F3 and a digit), then Alt-X. Phase names label the byte counts.
struct session_phase {
    const char* name;
    std::vector<editor_model::typed_key> keys;
};
std::vector<session_phase> editing_session();

// count keys, arrows and Enter in a fixed pseudo-random order, for the throughput run.
std::vector<editor_model::typed_key> key_storm(int count);
