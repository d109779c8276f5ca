// The measured sessions, as keys of the editor's model: the model says what the screen must show
// after each, so that a run can check that no key was lost.
#pragma once

#include <vector>

#include "bench/byte_bound.h"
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

// What the editing session must send besides its screens, on a terminal that has the mouse: the
// questions that tell where the cursor is (DSR), that any terminal answers (DA1), whether Alt
// sends ESC and whether the mouse is reported in the SGR form with button-event tracking (DECRQM
// for 1036, 1006, 1002), whether the kitty keyboard protocol is there and what colour the cursor
// is; the mouse's two modes; the PC's underline cursor.
session_work editing_session_work();
