// The README's pictures, made from the real programs: each one started on a pty, driven with the
// keys a terminal sends, its screen read back through libvterm and drawn to PNG in the VGA font.
//   screen_pictures ZOKEDIT ZOKDEMO ASCII OUTPUT_DIR
#include <cstdio>
#include <string>

#include "scripts/pictures/screen_png.h"
#include "tests/e2e/pty_session.h"
#include "tests/scratch_dir.h"

namespace {

const char* const up = "\x1b[A";
const char* const down = "\x1b[B";
const char* const left = "\x1b[D";
const char* const right = "\x1b[C";

struct Pictures {
    std::string output_dir;
    int failures = 0;

    void take(const PtySession& session, const std::string& name) {
        CursorLook look = CursorLook::none;
        if (session.screen().cursor_visible())
            look = session.cursor_shape() == 1 ? CursorLook::block : CursorLook::underline;
        std::string path = output_dir + "/" + name;
        int missing = 0;
        std::string why;
        if (!write_screen_png(session.screen(), look, path, &missing, &why)) {
            std::fprintf(stderr, "%s\n", why.c_str());
            ++failures;
            return;
        }
        std::printf(
            "%s%s\n", path.c_str(),
            missing ? (" (" + std::to_string(missing) + " cells without a glyph)").c_str() : "");
    }
    bool expect(bool held, const PtySession& session, const char* what) {
        if (held) return true;
        std::fprintf(stderr, "%s did not come:\n%s\n", what, session.screen().dump().c_str());
        ++failures;
        return false;
    }
};

bool shows(const TerminalScreen& s, int x, int y, const std::string& text) {
    return s.text(x, y, static_cast<int>(text.size())) == text;
}

// The demo's screen titles stand right-aligned on row 0, ending before the last column.
bool titled(const TerminalScreen& s, const std::string& title) {
    return shows(s, 79 - static_cast<int>(title.size()), 0, title);
}

// The keys that walk the editing position from (column, row) of the board to another cell and
// fill it with Enter.
std::string fill_cells(const std::vector<std::pair<int, int>>& cells) {
    std::string keys;
    int column = 0, row = 0;
    for (const auto& cell : cells) {
        for (; column < cell.first; ++column) keys += right;
        for (; column > cell.first; --column) keys += left;
        for (; row < cell.second; ++row) keys += down;
        for (; row > cell.second; --row) keys += up;
        keys += "\r";
    }
    return keys;
}

// zokedit in a terminal a shell has used: a few rows of a game's pieces stacked up and one
// falling, on board 3.
void editor_picture(Pictures* pictures, const std::string& program) {
    ScratchDir dir;
    SessionOptions options;
    options.program = program;
    options.colorterm = "truecolor";
    options.shown_before = "~/games/zok$ zokedit\r\n";
    PtySession session(dir.path(), options);
    if (!pictures->expect(session.wait_for([](const TerminalScreen& s) {
            return s.cursor_x() == 11 && s.cursor_y() == 2;
        }),
                          session, "zokedit's field"))
        return;
    std::vector<std::pair<int, int>> cells = {
        {4, 3},  {3, 4},  {4, 4},  {5, 4},  // falling T
        {0, 19}, {1, 19}, {2, 19}, {3, 19}, {5, 19}, {6, 19}, {7, 19}, {8, 19},
        {9, 19}, {0, 18}, {1, 18}, {2, 18}, {5, 18}, {6, 18}, {8, 18}, {9, 18},
        {0, 17}, {1, 17}, {5, 17}, {8, 17}, {9, 17}, {0, 16}, {9, 16}, {9, 15},
    };
    session.type("\x1bOR3");  // F3 and 3: board 3
    session.type(fill_cells(cells));
    session.type(std::string(up) + up + left);
    pictures->expect(session.wait_input_taken(), session, "the keys' effect");
    session.settle();
    pictures->take(session, "zokedit.png");
    session.type("\x1bx");
    session.wait_exit();
}

void demo_pictures(Pictures* pictures, const std::string& program) {
    ScratchDir dir;
    SessionOptions options;
    options.program = program;
    options.colorterm = "truecolor";
    PtySession session(dir.path(), options);
    if (!pictures->expect(session.wait_for([](const TerminalScreen& s) {
            return titled(s, "Frames and shadows");
        }),
                          session, "the demo's first screen"))
        return;
    session.settle();
    pictures->take(session, "zokdemo-frames.png");

    // sweep_window_right, caught with its right edge about half-way across.
    session.type(" ");
    session.wait_for([](const TerminalScreen& s) { return titled(s, "Window openings"); });
    session.settle();
    session.type("g");
    if (pictures->expect(session.wait_for([](const TerminalScreen& s) {
            for (int x = 54; x <= 66; ++x)
                if (s.cell(x, 5).ch == U'\u2557') return true;  // the growing frame's corner
            return false;
        }),
                         session, "the window half open"))
        pictures->take(session, "zokdemo-opening.png");
    session.settle();

    // The form: a new name typed, the next field taken up, highlighted with its text.
    session.type("\r");
    session.wait_for([](const TerminalScreen& s) { return shows(s, 24, 6, "Ada Lovelace"); });
    session.type("Grace Hopper\r");
    session.wait_for(
        [](const TerminalScreen& s) { return s.cursor_x() == 30 && s.cursor_y() == 8; });
    session.settle();
    pictures->take(session, "zokdemo-form.png");
    session.type("\x1b");
    session.wait_exit();
}

// The conio example (examples/conio/ascii.c), built from the Turbo C source unchanged: its table
// over what the shell left, the bar moved a few cells.
void conio_picture(Pictures* pictures, const std::string& program) {
    ScratchDir dir;
    SessionOptions options;
    options.program = program;
    options.colorterm = "truecolor";
    options.shown_before = "~/old/tc$ ./ascii\r\n";
    PtySession session(dir.path(), options);
    if (!pictures->expect(
            session.wait_for([](const TerminalScreen& s) { return shows(s, 9, 15, "Code  65"); }),
            session, "the character table"))
        return;
    session.type(std::string(right) + right + right + right + right + down);
    pictures->expect(
        session.wait_for([](const TerminalScreen& s) { return shows(s, 9, 15, "Code 102"); }),
        session, "the bar moved");
    session.settle();
    pictures->take(session, "conio-ascii.png");
    session.type("\x1b");
    session.wait_exit();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s ZOKEDIT ZOKDEMO ASCII OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    Pictures pictures;
    pictures.output_dir = argv[4];
    editor_picture(&pictures, argv[1]);
    demo_pictures(&pictures, argv[2]);
    conio_picture(&pictures, argv[3]);
    return pictures.failures == 0 ? 0 : 1;
}
