// Two editors in one directory, saving the working file at the same moment, round after round.
// Neither save has a reason to fail, so neither may show the message; after each round the file
// holds, whole, what one of the two saved (the later rename wins, or the later rewrite in place of
// a file with another link), and nothing is left beside it. A slow disk (every sync and close held
// back) widens the moments in which the two saves overlap.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/editor_test.h"
#include "tests/e2e/fault_shim_environment.h"
#include "tests/e2e/pty_session.h"
#include "tests/scratch_dir.h"
#include "tests/support/editor_model.h"

namespace {

using namespace editor_model;
using namespace editor_screen;

struct race_case {
    const char* what;
    int delay_ms;  // how long every sync and close in the directory is held back; 0: not at all
    bool linked;   // the working file has a second link, so both write it in place
    int rounds;
};

void PrintTo(const race_case& c, std::ostream* os) { *os << c.what; }

// One editor and what it holds: it edits a board of its own, so the two never save the same.
struct instance {
    std::unique_ptr<PtySession> pty;
    editor model;
    int board;

    void press(key k) {
        std::vector<typed_key> keys = {{k}};
        if (k == key::choose_board) keys.push_back({key::digit, board});
        for (const typed_key& typed : keys) {
            pty->type(bytes_of(typed));
            model.press(typed);
        }
    }
    bool reported_a_failure() const {
        return pty->screen().dump().find(failure_message) != std::string::npos;
    }
    // Waits until the screen shows the board and the status lines as the model has them, the
    // cursor on the editing position, or the message.
    bool caught_up() {
        return pty->wait_for([&](const TerminalScreen& s) {
            return (model.shown_on(s) && s.cursor_x() == field_left + model.column &&
                    s.cursor_y() == field_top + model.row) ||
                   s.dump().find(failure_message) != std::string::npos;
        });
    }
};

class TwoEditors : public ::testing::TestWithParam<race_case> {};

TEST_P(TwoEditors, SavingAtOnceEachReportIsTrueAndTheLastSaveWinsWhole) {
    ScratchDir dir;
    ASSERT_FALSE(dir.path().empty());
    dir.write(working_file, editor_files::blank_working_file());
    std::vector<std::string> names = {working_file};
    if (GetParam().linked) {
        ASSERT_EQ(::mkdir(dir.file("game").c_str(), 0755), 0);
        ASSERT_EQ(::link(dir.file(working_file).c_str(), dir.file("game/linked").c_str()), 0);
        names.push_back("game");
    }
    SessionOptions options;
    if (GetParam().delay_ms > 0) {
        options.environment = fault_shim_environment(
            dir.path(), "fsync,close", "FAULT_DELAY_MS=" + std::to_string(GetParam().delay_ms));
    }
    const file_map start = {{working_file, editor_files::blank_working_file()}};
    std::vector<instance> editors;
    for (int board : {1, 2}) {
        editors.push_back({std::make_unique<PtySession>(dir.path(), options), editor(start), board});
        ASSERT_TRUE(editors.back().pty->started());
    }
    for (instance& e : editors) {
        e.press(key::choose_board);
        ASSERT_TRUE(e.caught_up()) << e.pty->screen().dump();
    }

    int last_wins[2] = {0, 0};
    for (int round = 0; round < GetParam().rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // The next cell of each editor's board, filled: every round saves new contents.
        for (instance& e : editors) {
            if (round > 0 && round % 10 == 0) {
                e.press(key::down);
                for (int n = 0; n < 9; ++n) e.press(key::left);
            } else if (round > 0) {
                e.press(key::right);
            }
            e.press(key::enter);
        }
        for (instance& e : editors) {
            ASSERT_TRUE(e.caught_up()) << e.pty->screen().dump();
            ASSERT_FALSE(e.reported_a_failure()) << e.pty->screen().dump();
        }
        // F2 to both in the same instant.
        for (instance& e : editors) e.press(key::save);
        // A move after F2 shows only once the save is over (the editor takes keys in turn), and
        // the move back puts the cursor on the cell again.
        const bool top_row = editors[0].model.row == 0;
        for (instance& e : editors) e.press(top_row ? key::down : key::up);
        for (instance& e : editors) {
            ASSERT_TRUE(e.caught_up()) << e.pty->screen().dump();
            ASSERT_FALSE(e.reported_a_failure()) << "editor " << e.board << "\n"
                                                 << e.pty->screen().dump();
            e.press(top_row ? key::up : key::down);
        }

        std::string now;
        ASSERT_TRUE(dir.read(working_file, &now));
        const bool first = now == editors[0].model.disk[working_file];
        const bool second = now == editors[1].model.disk[working_file];
        ASSERT_TRUE(first || second) << "the working file holds neither save (" << now.size()
                                     << " bytes)";
        ++last_wins[first ? 0 : 1];
        ASSERT_EQ(dir.names(), names) << "left beside it";
        if (GetParam().linked) {
            std::string linked;
            ASSERT_TRUE(dir.read("game/linked", &linked));
            ASSERT_TRUE(linked == now) << "the other link holds another content";
        }
    }
    std::printf("two editors (%s): %d rounds of F2 at once, the last save was the first "
                "editor's %d times, the second's %d times\n",
                GetParam().what, GetParam().rounds, last_wins[0], last_wins[1]);
    for (instance& e : editors) {
        e.pty->type("\x1bx");
        ASSERT_TRUE(e.pty->wait_exit());
    }
}

INSTANTIATE_TEST_SUITE_P(Race, TwoEditors,
                         ::testing::Values(race_case{"disk", 0, false, 150},
                                           race_case{"slow_disk", 10, false, 40},
                                           race_case{"hard_linked_slow_disk", 10, true, 40}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
