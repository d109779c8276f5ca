// The benchmarks' sessions, as keys of the editor's model.
#include "bench/sessions.h"

using editor_model::key;
using editor_model::typed_key;

std::vector<session_phase> editing_session() {
    const typed_key up{key::up}, down{key::down}, left{key::left}, right{key::right},
        enter{key::enter};
    std::vector<session_phase> phases;

    // A snake over the top ten rows: nine steps right, one down, nine left, one down.
    session_phase arrows{"arrow", {}};
    for (int row = 0; row < 10; ++row) {
        for (int i = 0; i < 9; ++i) arrows.keys.push_back(row % 2 == 0 ? right : left);
        arrows.keys.push_back(down);
    }
    phases.push_back(arrows);

    // Fifty cells filled on the way back up: Enter, then a step right (up at the row's end).
    session_phase enters{"enter", {}};
    int column = 0;
    for (int i = 0; i < 50; ++i) {
        enters.keys.push_back(enter);
        if (column == 9) {
            enters.keys.push_back(up);
            column = 0;
            for (int k = 0; k < 9; ++k) enters.keys.push_back(left);
        } else {
            enters.keys.push_back(right);
            ++column;
        }
    }
    phases.push_back(enters);

    session_phase switches{"switch", {}};
    for (int n = 1; n <= 10; ++n) {
        switches.keys.push_back({key::choose_board});
        switches.keys.push_back({key::digit, n % 10});
    }
    phases.push_back(switches);

    phases.push_back({"exit", {{key::leave}}});
    return phases;
}

std::vector<typed_key> key_storm(int count) {
    const key choices[] = {key::up, key::down, key::left, key::right, key::enter};
    std::vector<typed_key> keys;
    unsigned state = 12345;
    for (int i = 0; i < count; ++i) {
        state = state * 1103515245u + 12345u;
        keys.push_back({choices[(state >> 16) % 5]});
    }
    return keys;
}

session_work editing_session_work() {
    session_work work;
    work.questions = {"\x1b[6n",      "\x1b[c",  "\x1b[?1036$p", "\x1b[?1006$p",
                      "\x1b[?1002$p", "\x1b[?u", "\x1b]12;?\x07"};
    work.private_modes = {1002, 1006};
    work.cursor_style = true;
    return work;
}
