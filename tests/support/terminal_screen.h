// A terminal emulator in memory (libvterm) that is fed what the program writes and is read back
// cell by cell, as a user would see the screen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

struct VTerm;
struct VTermScreen;
struct VTermState;

// A colour as the terminal took it: the terminal's default, an index into its palette, or
// 24-bit RGB.
struct TermColour {
    enum Kind { standard, indexed, rgb } kind = standard;
    int index = 0;
    std::uint8_t red = 0, green = 0, blue = 0;
};

struct TermCell {
    char32_t ch = U' ';
    TermColour fg, bg;
    bool bold = false;
    bool blink = false;
    bool underline = false;
    bool reverse = false;
};

// The PC colour (0-15, CGA/VGA order: blue 1, red 4) that a terminal colour shows, or -1 for the
// terminal's default colour and for colours outside the PC's sixteen.
int pc_colour(const TermColour& colour);

// The PC attribute byte a cell shows: its colours as PC colours, a bold foreground of the dark
// eight read as its bright twin (the Linux console's way to show bright colours), blink as bit 7.
// -1 when either colour is the terminal's default.
int shown_attribute(const TermCell& cell);

class TerminalScreen {
  public:
    TerminalScreen(int rows, int cols);
    ~TerminalScreen();
    TerminalScreen(const TerminalScreen&) = delete;
    TerminalScreen& operator=(const TerminalScreen&) = delete;

    // Bytes the program wrote, in order.
    void feed(const char* bytes, std::size_t count);
    void feed(const std::string& bytes) { feed(bytes.data(), bytes.size()); }

    // Where the terminal's own answers (to DSR and the like) go: they are what the terminal would
    // send back to the program.
    void on_reply(std::function<void(const char*, std::size_t)> reply) {
        reply_ = std::move(reply);
    }

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    TermCell cell(int x, int y) const;
    // count cells from (x, y) as UTF-8; cells off the screen read as nothing.
    std::string text(int x, int y, int count) const;
    int cursor_x() const;
    int cursor_y() const;
    bool cursor_visible() const { return cursor_visible_; }
    bool alternate_screen() const { return alternate_screen_; }
    // Everything on the screen, one line per row, for failure messages.
    std::string dump() const;

  private:
    friend struct TerminalScreenCallbacks;

    int rows_, cols_;
    VTerm* vt_;
    VTermScreen* screen_;
    VTermState* state_;
    std::function<void(const char*, std::size_t)> reply_;
    bool cursor_visible_ = true;
    bool alternate_screen_ = false;
};
