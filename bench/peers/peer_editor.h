// The editor's field and keys as every peer program runs them: the same boards, editing position
// and status lines, so that a peer differs from another only in how its library draws and reads.
// It reads the working file as the editor does, keeps the boards in memory and never writes a file.
#pragma once

namespace peer {

const int field_left = 11, field_top = 2;
const int field_columns = 10, field_rows = 20;

// The keys the sessions type, as each library names them.
enum class key { up, down, left, right, enter, f3, digit, alt_x, other };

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
    void status_line(int line, char* text, int size) const;

  private:
    unsigned char boards_[10][field_columns * field_rows];
    int board_ = 0;
    int x_ = field_left, y_ = field_top;
    bool choosing_ = false;  // F3 was pressed: the next key chooses a board
};

// A filled cell's character, in UTF-8.
extern const char filled_cell[];

}  // namespace peer
