// The mouse in a terminal: reporting asked for (button-event tracking, SGR form) where the
// terminal has it, off again on every way out and around a stop; a click and a drag edit
// exactly the cells they cross, and F2 saves them as the keys' edits are saved.
#include <signal.h>
#include <sys/wait.h>
#include <vterm.h>

#include <string>
#include <vector>

#include "tests/e2e/editor_test.h"
#include "tests/e2e/fault_shim_environment.h"
#include "tests/e2e/given_back.h"
#include "tests/param_names.h"
#include "tests/support/key_bytes.h"

namespace {

using editor_files::cell_offset;

const std::string modes_on = "\x1b[?1002;1006h";

// An SGR report of the left button at the cell (x, y), 0-based as the screen is.
std::string left_at(int x, int y, char final = 'M', int code = 0) {
    return "\x1b[<" + std::to_string(code) + ";" + std::to_string(x + 1) + ";" +
           std::to_string(y + 1) + final;
}
std::string drag_to(int x, int y) { return left_at(x, y, 'M', 32); }
std::string release_at(int x, int y) { return left_at(x, y, 'm'); }

class Mouse : public EditorTest {
  protected:
    // The modes go once the terminal's answers are in (or their patience has run out): with the
    // first screen's next write, after it.
    bool modes_sent() {
        return session().wait_for([this](const TerminalScreen&) {
            return session().output().find(modes_on) != std::string::npos;
        });
    }

    // Waits until exactly these cells of the field are filled (" (column,row)" in the field).
    ::testing::AssertionResult filled_cells(const std::string& cells) {
        std::string last;
        bool same = session().wait_for([&](const TerminalScreen& s) {
            last.clear();
            for (int r = 0; r < 20; ++r)
                for (int c = 0; c < 10; ++c)
                    if (s.cell(editor_screen::field_left + c, editor_screen::field_top + r).ch ==
                        editor_screen::filled)
                        last += " (" + std::to_string(c) + "," + std::to_string(r) + ")";
            return last == cells;
        });
        if (same) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "filled:" << last << "\n" << screen().dump();
    }
};

TEST_F(Mouse, ReportingIsOnForTheSessionAndOffAtAltX) {
    ASSERT_TRUE(start());
    ASSERT_TRUE(modes_sent());
    EXPECT_EQ(session().mouse_reporting(), VTERM_PROP_MOUSE_DRAG);
    EXPECT_EQ(occurrences(session().output(), modes_on), 1u);
    session().type(key_bytes::alt_x);
    ASSERT_TRUE(exits_normally());
    EXPECT_TRUE(given_back(session()));
}

TEST_F(Mouse, ReportingIsOffForAStopAndOnAgainAfterIt) {
    ASSERT_TRUE(start());
    session().signal(SIGTSTP);
    ASSERT_TRUE(session().wait_stopped());
    EXPECT_EQ(session().mouse_reporting(), VTERM_PROP_MOUSE_NONE);
    session().signal(SIGCONT);
    ASSERT_TRUE(session().wait_for([this](const TerminalScreen&) {
        return session().mouse_reporting() == VTERM_PROP_MOUSE_DRAG;
    }));
    session().type(left_at(12, 3) + release_at(12, 3));
    ASSERT_TRUE(filled_cells(" (1,1)"));
    session().signal(SIGTERM);
    ASSERT_TRUE(session().wait_exit());
    EXPECT_TRUE(WIFSIGNALED(session().status()) && WTERMSIG(session().status()) == SIGTERM);
    EXPECT_TRUE(given_back(session()));
}

struct terminal_case {
    const char* what;
    std::string term;
    bool answers_queries;
    std::string answer_1006;  // typed back when DECRQM 1006 is asked; empty: libvterm's own
    bool reporting;
};

void PrintTo(const terminal_case& c, std::ostream* os) { *os << c.what; }

class MouseTerminals : public Mouse, public ::testing::WithParamInterface<terminal_case> {};

TEST_P(MouseTerminals, AskOnlyWhereTheTerminalHasIt) {
    const terminal_case& c = GetParam();
    SessionOptions options;
    options.term = c.term;
    options.answers_queries = c.answers_queries;
    if (!c.answer_1006.empty()) options.answers.emplace_back("\x1b[?1006$p", c.answer_1006);
    ASSERT_TRUE(start(options));
    if (c.reporting) {
        EXPECT_TRUE(modes_sent()) << c.what;
    }
    session().type(key_bytes::alt_x);
    ASSERT_TRUE(exits_normally());
    if (!c.reporting) {
        EXPECT_EQ(session().output().find(modes_on), std::string::npos) << c.what;
    }
    EXPECT_TRUE(given_back(session()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MouseTerminals,
    ::testing::Values(
        terminal_case{"it answers that it has both modes", "vt100", true, "", true},
        terminal_case{"it knows no SGR reports", "xterm-256color", true, "\x1b[?1006;0$y", false},
        terminal_case{"silent, but known by its name", "xterm-256color", false, "", true},
        terminal_case{"silent, and no name it is known by", "vt100", false, "", false}),
    param_names::printed());

// The answers travel while the start loads the working file; when the loading outlasts the
// patience for them (every open under the directory takes 300 ms here), they are there all the
// same and still tell what the terminal has: none of them is taken for a key.
TEST_F(Mouse, AnswersThatCameWhileTheStartWasBusyStillCount) {
    SessionOptions options;
    options.term = "vt100";
    options.shown_before = "before the editor\r\n";
    options.environment = fault_shim_environment(dir_.path(), "open", "FAULT_DELAY_MS=300");
    ASSERT_TRUE(start(options));
    EXPECT_TRUE(modes_sent());
    session().type(key_bytes::down);
    EXPECT_TRUE(shows(10, 22, "X:11( 0) Y: 3( 1)"));
    EXPECT_TRUE(shows(0, 0, "before the editor"));
    session().type(key_bytes::alt_x);
    ASSERT_TRUE(exits_normally());
    EXPECT_TRUE(given_back(session()));
}

// The terminal's own pointer stands in for the PC's, as its cursor stands in for the hardware
// cursor: nothing is drawn over the cells, so a cell clicked shows its own colours at once and
// after the next click, with no report between them to move a drawn pointer away.
TEST_F(Mouse, TheTerminalsPointerStandsInForThePCs) {
    ASSERT_TRUE(start());
    session().type(left_at(15, 9) + release_at(15, 9));
    ASSERT_TRUE(filled_cells(" (4,7)"));
    EXPECT_EQ(shown_attribute(screen().cell(15, 9)), 0x1F) << screen().dump();
    // The right button only moves the mouse; the key after it shows that it was taken.
    session().type(left_at(16, 10, 'M', 2) + release_at(16, 10) + key_bytes::down);
    ASSERT_TRUE(shows(10, 22, "X:15( 4) Y:10( 8)"));
    EXPECT_EQ(shown_attribute(screen().cell(16, 10)), 0x1F) << screen().dump();
    EXPECT_EQ(shown_attribute(screen().cell(15, 9)), 0x1F) << screen().dump();
    EXPECT_TRUE(filled_cells(" (4,7)"));
    session().type(key_bytes::alt_x);
    ASSERT_TRUE(exits_normally());
}

TEST_F(Mouse, AClickAndADragEditExactlyTheirCellsAndF2SavesThem) {
    ASSERT_TRUE(start());
    // A click on (3,5) of the field: toggled, the editing position there.
    session().type(left_at(14, 7) + release_at(14, 7));
    ASSERT_TRUE(filled_cells(" (3,5)"));
    ASSERT_TRUE(shows(10, 22, "X:14( 3) Y: 7( 5)"));
    ASSERT_TRUE(cursor_at(14, 7));
    // A drag from (0,0) to (2,0) and down to (2,2), reported in one burst as a fast hand gives it.
    session().type(left_at(11, 2) + drag_to(12, 2) + drag_to(13, 2) + drag_to(13, 4) +
                   release_at(13, 4));
    ASSERT_TRUE(filled_cells(" (0,0) (1,0) (2,0) (2,1) (2,2) (3,5)"));
    ASSERT_TRUE(shows(10, 22, "X:13( 2) Y: 4( 2)"));
    // A click outside the field and one of the right button change nothing; keys go on.
    session().type(left_at(40, 10) + release_at(40, 10));
    session().type("\x1b[<2;16;8M\x1b[<2;16;8m");
    session().type(key_bytes::down);
    ASSERT_TRUE(shows(10, 22, "X:13( 2) Y: 5( 3)"));
    ASSERT_TRUE(filled_cells(" (0,0) (1,0) (2,0) (2,1) (2,2) (3,5)"));
    session().type(key_bytes::f2);
    std::string saved = editor_files::blank_working_file();
    for (const auto& cell : {std::pair<int, int>{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {3, 5}})
        saved[cell_offset(0, cell.first, cell.second)] = 1;
    ASSERT_TRUE(file_holds("ZOK.BE2", saved));
    session().type(key_bytes::alt_x);
    ASSERT_TRUE(exits_normally());
}

// Keys and the mouse's reports are taken in the order they came, whether they came in one read
// or a read cut a report in two: each row's bytes are typed in pieces, each piece once the
// screen shows what the one before did (the field's cells as filled), and the field and the
// editing position show the order the editor took them in.
struct arrival_case {
    const char* what;
    std::vector<std::string> pieces;
    std::vector<std::string> filled_after;  // after each piece
    std::string position;                   // the status line at the end
};

void PrintTo(const arrival_case& c, std::ostream* os) { *os << c.what; }

class MouseArrivalOrder : public Mouse, public ::testing::WithParamInterface<arrival_case> {};

TEST_P(MouseArrivalOrder, KeysAndReportsAreTakenAsTheyCame) {
    const arrival_case& c = GetParam();
    ASSERT_TRUE(start());
    for (std::size_t i = 0; i < c.pieces.size(); ++i) {
        session().type(c.pieces[i]);
        ASSERT_TRUE(filled_cells(c.filled_after[i])) << c.what << ", piece " << i;
    }
    ASSERT_TRUE(shows(10, 22, c.position)) << c.what;
    session().type(key_bytes::alt_x);
    ASSERT_TRUE(exits_normally());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MouseArrivalOrder,
    ::testing::Values(
        // The click toggles (4,5), Enter toggles it back, Right and Enter fill (5,5).
        arrival_case{"keys around a click, in one read",
                     {std::string(key_bytes::down) + key_bytes::right + left_at(15, 7) +
                      release_at(15, 7) + key_bytes::enter + key_bytes::right + key_bytes::enter},
                     {" (5,5)"},
                     "X:16( 5) Y: 7( 5)"},
        // The first click fills its cell and Enter empties it again; the second fills its own.
        arrival_case{"a key between two clicks, in one read",
                     {left_at(12, 3) + release_at(12, 3) + key_bytes::enter + left_at(14, 5) +
                      release_at(14, 5)},
                     {" (3,3)"},
                     "X:14( 3) Y: 5( 3)"},
        // The release is cut by the read: Right and Enter come after it, from where it left
        // the editing position.
        arrival_case{"keys after a release that a read cut in two",
                     {std::string(key_bytes::down) + left_at(15, 7) + "\x1b[<0;16;",
                      "8m" + std::string(key_bytes::right) + key_bytes::enter},
                     {" (4,5)", " (4,5) (5,5)"},
                     "X:16( 5) Y: 7( 5)"},
        // A drag in the middle of keys: Enter after it toggles the drag's last cell.
        arrival_case{"a drag between keys, in one read",
                     {std::string(key_bytes::right) + left_at(11, 2) + drag_to(12, 2) +
                      drag_to(13, 2) + release_at(13, 2) + key_bytes::enter + key_bytes::down +
                      key_bytes::enter},
                     {" (0,0) (1,0) (2,1)"},
                     "X:13( 2) Y: 3( 1)"}),
    param_names::printed());

}  // namespace
