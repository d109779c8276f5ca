// The editor's field and keys as every peer program runs them: the same boards, editing position
// and status lines, so that a peer differs from another only in how its library draws and reads.
// It reads the working file as the editor does, keeps the boards in memory and never writes a file.
#pragma once

#include "tests/support/editor_layout.h"

namespace peer {

const int field_left = editor_screen::field_left, field_top = editor_screen::field_top;
const int field_columns = 10, field_rows = 20;

// The keys the sessions type, as each library names them.
enum class key { up, down, left, right, enter, f3, digit, alt_x, other };

// A status line's text, with room for any number the format could be given.
using status_text = char[64];

// What a key asks the screen to show again.
struct redraw {
    bool board = false;   // the whole field (another board)
    bool cell = false;    // the cell at the editing position
    bool status = false;  // both status lines
    bool quit = false;
};

class editor {
  public:
    editor();  // the boards from ZOK.BE2 in the working directory, when it is there
    redraw press(key k, int digit = 0);

    bool filled(int column, int row) const;  // of the field, from its top left cell
    int x() const { return x_; }             // the editing position on the screen
    int y() const { return y_; }
    // The two status lines: where they start and what they say.
    static const int status_x[2], status_y[2];
    void status_line(int line, status_text& text) const;

  private:
    unsigned char boards_[10][field_columns * field_rows];
    int board_ = 0;
    int x_ = field_left, y_ = field_top;
    bool choosing_ = false;  // F3 was pressed: the next key chooses a board
};

// A filled cell's character, in UTF-8.
extern const char filled_cell[];

// A library's code for a key, beside the key it is.
struct coded_key {
    int code;
    key k;
};
// The key that a library's code stands for: the one of the table, a digit by its character,
// and other for the rest.
key key_of(int code, const coded_key* table, int count, int* digit);

// A peer that draws into its library's buffer and has it shown after each key: its own calls.
struct drawing {
    void (*cell)(int column, int row, bool filled);  // one cell of the field
    void (*text)(int x, int y, const char* text);    // a status line
    void (*show)(int x, int y);  // the cursor there, and the buffer on the terminal
    key (*read)(int* digit);     // the next key
};
// The field, then after each key what it changed, until Alt-X.
void run(editor& e, const drawing& d);

}  // namespace peer
