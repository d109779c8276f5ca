// The editor's behaviour as far as the measured sessions need it: the keys they type, the bytes
// a terminal sends for each, and the screen that a key sequence must leave behind, so that a run
// can check that no key was lost.
#pragma once

#include <string>
#include <vector>

#include "tests/e2e/terminal_screen.h"

enum class session_key { up, down, left, right, enter, f3, digit0, alt_x };

// What an xterm sends for the key; application_keys: the cursor keys in their DECCKM form.
std::string key_bytes(session_key key, int digit, bool application_keys);

struct typed_key {
    session_key key;
    int digit;  // for digit0: the digit
};

class EditorModel {
  public:
    EditorModel();
    void press(const typed_key& key);
    // The field and both status lines on the screen are as this model has them.
    bool shown_on(const TerminalScreen& screen) const;

  private:
    int x_, y_;
    int board_;
    bool choosing_;  // F3 was pressed: the next key chooses a board
    bool status_;    // the status lines are drawn from the first key on
    unsigned char boards_[10][200];
};

// The fixed editing session: a walk of 100 arrow keys, 50 Enter-and-move pairs, ten board
// switches (F3 and a digit), then Alt-X. Phase names label the byte counts.
struct session_phase {
    const char* name;
    std::vector<typed_key> keys;
};
std::vector<session_phase> editing_session();

// count keys, arrows and Enter in a fixed pseudo-random order, for the throughput run.
std::vector<typed_key> key_storm(int count);
