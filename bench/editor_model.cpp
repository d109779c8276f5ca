// The editor's field, status lines and keys, modelled for the benchmarks' sessions.
#include "bench/editor_model.h"

#include <cstdio>
#include <cstring>

namespace {

// Models the editor in memory, so that a benchmark can tell from a terminal's screen whether a
// program took in its keys. press() changes the position, the board and its cells, and shown_on()
// compares that state with the screen. editing_session() and key_storm() supply fixed key
// sequences, and key_bytes() turns a key into the bytes to send. Model and program must get the
// same keys in the same order, or the comparison means nothing.
const int field_left = 11, field_top = 2;

}  // namespace

std::string key_bytes(session_key key, int digit, bool application_keys) {
    // The prefix applies to the four cursor keys alone; F3 is sent in the same form in both modes.
    const char* csi_or_ss3 = application_keys ? "\x1bO" : "\x1b[";
    switch (key) {
    case session_key::up:
        return std::string(csi_or_ss3) + "A";
    case session_key::down:
        return std::string(csi_or_ss3) + "B";
    case session_key::right:
        return std::string(csi_or_ss3) + "C";
    case session_key::left:
        return std::string(csi_or_ss3) + "D";
    case session_key::enter:
        return "\r";
    case session_key::f3:
        return "\x1bOR";
    case session_key::digit0:
        return std::string(1, static_cast<char>('0' + digit));
    case session_key::alt_x:
        return "\x1bx";
    }
    return "";
}

EditorModel::EditorModel()
    : x_(field_left), y_(field_top), board_(0), choosing_(false), status_(false) {
    std::memset(boards_, 0, sizeof boards_);
}

void EditorModel::press(const typed_key& key) {
    // The key after F3 is used up by the choice, whatever it is: a digit changes the board, while
    // an arrow closes the choice without moving.
    if (choosing_) {
        choosing_ = false;
        if (key.key == session_key::digit0) board_ = key.digit;
        status_ = true;
        return;
    }
    // A step against the field's edge is the one key that leaves the status lines undrawn.
    bool moved = true;
    switch (key.key) {
    case session_key::up:
        // The bool counts as 0 or 1 in the subtraction: at y_ 3 the position goes to 2, and at 2
        // it stays there and moved is false.
        moved = y_ > field_top, y_ -= moved;
        break;
    case session_key::down:
        moved = y_ < field_top + 19, y_ += moved;
        break;
    case session_key::left:
        moved = x_ > field_left, x_ -= moved;
        break;
    case session_key::right:
        moved = x_ < field_left + 9, x_ += moved;
        break;
    case session_key::enter: {
        // Cells lie row by row, ten to a row: x_ 13 and y_ 5 give 3 * 10 + 2 = 32.
        unsigned char& cell = boards_[board_][(y_ - field_top) * 10 + (x_ - field_left)];
        cell = cell != 0 ? 0 : static_cast<unsigned char>(board_ + 1);
        break;
    }
    case session_key::f3:
        choosing_ = true;
        return;
    default:
        break;
    }
    if (moved) status_ = true;
}

bool EditorModel::shown_on(const TerminalScreen& screen) const {
    for (int r = 0; r < 20; ++r) {
        for (int c = 0; c < 10; ++c) {
            TermCell cell = screen.cell(field_left + c, field_top + r);
            char32_t expected = boards_[board_][r * 10 + c] != 0 ? U'\u2592' : U' ';
            if (cell.ch != expected || shown_attribute(cell) != 0x1F) return false;
        }
    }
    if (!status_) return true;
    char status[2][64];
    // The %2d fields keep the widths fixed, which the comparison by length below needs: the start
    // gives "X:11( 0) Y: 2( 0)", 17 characters.
    std::snprintf(status[0], sizeof status[0], "X:%2d(%2d) Y:%2d(%2d)", x_, x_ - field_left, y_,
                  y_ - field_top);
    std::snprintf(status[1], sizeof status[1], "EDIT FILE NO. %2d", board_);
    return screen.text(10, 22, 17) == status[0] && screen.text(11, 23, 16) == status[1] &&
           shown_attribute(screen.cell(10, 22)) == 0x1F &&
           shown_attribute(screen.cell(11, 23)) == 0x1F;
}

std::vector<session_phase> editing_session() {
    const typed_key up{session_key::up, 0}, down{session_key::down, 0}, left{session_key::left, 0},
        right{session_key::right, 0}, enter{session_key::enter, 0};
    std::vector<session_phase> phases;

    // A snake over the top ten rows: nine steps right, one down, nine left, one down.
    session_phase arrows{"arrow", {}};
    // Ten rows of nine steps and a down make 100 keys, ending at column 0 of row 10. No step runs
    // against an edge.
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

    // The digits run 1 to 9 and then 0, so the session visits the ten boards and ends on the one
    // it began with.
    session_phase switches{"switch", {}};
    for (int n = 1; n <= 10; ++n) {
        switches.keys.push_back({session_key::f3, 0});
        switches.keys.push_back({session_key::digit0, n % 10});
    }
    phases.push_back(switches);

    phases.push_back({"exit", {{session_key::alt_x, 0}}});
    return phases;
}

std::vector<typed_key> key_storm(int count) {
    const session_key choices[] = {session_key::up, session_key::down, session_key::left,
                                   session_key::right, session_key::enter};
    std::vector<typed_key> keys;
    unsigned state = 12345;
    for (int i = 0; i < count; ++i) {
        // The fixed seed repeats the same keys in each run. Unsigned arithmetic wraps on overflow,
        // and the choice uses the upper bits because the low bits of such a generator repeat after
        // short periods.
        state = state * 1103515245u + 12345u;
        keys.push_back({choices[(state >> 16) % 5], 0});
    }
    return keys;
}
