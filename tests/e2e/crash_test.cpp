// Kills that cannot be held: the real program on a pty gets long runs of F2, F8 and F10 with edits
// between them and is killed with SIGKILL at random moments, hundreds of times in one directory;
// or it starts again and again where there is no working file, and is killed while it makes one.
// After every kill each of its files must be whole, holding what it held before the run or what
// one of the keys typed in that run left in it; a restart must work whatever a kill left behind,
// and temporary files left behind are counted, must be complete, and may not pile up (the next
// save of a file removes those of killed programs). The counts are printed; ZOKEDIT_CRASH_SEED
// repeats a run, ZOKEDIT_CRASH_KILLS changes its length.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tests/e2e/editor_test.h"
#include "tests/e2e/fault_shim_environment.h"
#include "tests/e2e/pty_session.h"
#include "tests/scratch_dir.h"
#include "tests/support/editor_model.h"
#include "tests/support/key_bytes.h"

namespace {

using namespace editor_model;
using namespace editor_screen;
using std::chrono::milliseconds;

unsigned crash_seed() {
    const char* text = std::getenv("ZOKEDIT_CRASH_SEED");
    return text ? static_cast<unsigned>(std::strtoul(text, nullptr, 10))
                : static_cast<unsigned>(std::random_device()());
}

int crash_kills(int standard) {
    const char* text = std::getenv("ZOKEDIT_CRASH_KILLS");
    int kills = text ? std::atoi(text) : standard;
    return kills > 0 ? kills : standard;
}

struct crash_case {
    const char* what;
    bool in_place;      // every temporary file refused: the files are written over in place
    bool first_starts;  // every run starts without a working file and is killed while starting
    int kills;
};

void PrintTo(const crash_case& c, std::ostream* os) { *os << c.what; }

// The program's files as they are in the directory now.
file_map read_program_files(const ScratchDir& dir) {
    file_map disk;
    for (const std::string& name : program_files()) {
        std::string bytes;
        if (dir.exists(name) && dir.read(name, &bytes)) disk[name] = bytes;
    }
    return disk;
}

// The target of a finished temporary file's name (the target's with a dot before and the
// program's own ".<pid>-<random>.new" after it); empty for any other name.
std::string target_of_temporary(const std::string& name) {
    const std::string suffix = ".new";
    if (name.size() < 2 + suffix.size() || name[0] != '.' ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return "";
    const std::string own = name.substr(1, name.size() - 1 - suffix.size());
    const std::string::size_type dot = own.rfind('.');
    return dot == std::string::npos ? "" : own.substr(0, dot);
}

class Crash : public ::testing::TestWithParam<crash_case> {
  protected:
    SessionOptions options() const {
        SessionOptions o;
        if (GetParam().in_place) {
            o.environment =
                fault_shim_environment(dir_.path(), "mkstemp,tmpfile", "FAULT_ERRNO=EACCES");
        }
        return o;
    }

    unsigned pick(unsigned range) { return static_cast<unsigned>(random_() % range); }

    // A run of keys: edits, with a save, an export or a pack about every third key.
    std::vector<typed_key> keys_for_a_run() {
        std::vector<typed_key> keys;
        for (unsigned n = 10 + pick(40); n > 0; --n) {
            unsigned roll = pick(100);
            key k = roll < 12   ? key::save
                    : roll < 24 ? key::export_boards
                    : roll < 36 ? key::pack
                    : roll < 40 ? key::clear
                    : roll < 50 ? key::choose_board
                    : roll < 75 ? key::enter
                                : static_cast<key>(pick(4));  // an arrow
            const int digit = static_cast<int>(pick(10));
            keys.push_back({k});
            if (k == key::choose_board) keys.push_back({key::digit, digit});
        }
        return keys;
    }

    // Writing over in place needs files to write over.
    void lay_out_every_file() {
        for (const std::string& name : program_files())
            dir_.write(name, name == working_file || name == pack_file
                                 ? file_head + std::string(2000, '\0')
                                 : std::string(200, '\0'));
    }

    // One run: a start, perhaps a run of keys, and a SIGKILL at a random moment. The model takes
    // the same keys, and every state it passes through is allowed to the files.
    void run_and_kill(int run, editor* model, whole_contents* allowed) {
        PtySession pty(dir_.path(), options());
        ASSERT_TRUE(pty.started());
        if (GetParam().first_starts || pick(10) == 0) {
            // Killed while it starts (and perhaps makes its first working file).
            pty.settle(milliseconds(1000), milliseconds(pick(15)));
            ++kills_while_starting_;
        } else {
            // A restart works whatever the kills before left in the directory.
            ASSERT_TRUE(pty.wait_for([](const TerminalScreen& s) {
                return field_shown(s) && s.cursor_x() == field_left && s.cursor_y() == field_top;
            })) << "run "
                << run << ": no field after a restart\n"
                << pty.screen().dump();
            std::string typed;
            for (const typed_key& k : keys_for_a_run()) {
                typed += bytes_of(k);
                model->press(k);
                allowed->allow(model->disk);
            }
            pty.type(typed);
            pty.settle(milliseconds(1000), milliseconds(pick(40)));
        }
        pty.signal(SIGKILL);
        ASSERT_TRUE(pty.wait_exit());
        ASSERT_TRUE(WIFSIGNALED(pty.status()) && WTERMSIG(pty.status()) == SIGKILL)
            << "run " << run << ": ended by itself, wait status " << pty.status();
        ++kills_;
    }

    // Each of the program's files is there with a content allowed to it, or missing where that
    // is allowed.
    void expect_every_file_whole(int run, const file_map& disk, const whole_contents& allowed) {
        for (const std::string& name : program_files()) {
            auto f = disk.find(name);
            if (f == disk.end()) {
                EXPECT_TRUE(allowed.may_be_missing.count(name))
                    << "run " << run << ": " << name << " is gone";
            } else {
                auto contents = allowed.contents.find(name);
                EXPECT_TRUE(contents != allowed.contents.end() && contents->second.count(f->second))
                    << "run " << run << ": " << name << " is not whole (" << f->second.size()
                    << " bytes, neither the old content nor one that a key left)";
            }
        }
    }

    // Leftovers: any other name, with its content (a fixed name may come back with another). A
    // temporary file finished just before its rename is complete: a content of its target.
    void expect_leftovers_complete(int run, const whole_contents& allowed) {
        const std::vector<std::string> names = program_files();
        const std::set<std::string> known(names.begin(), names.end());
        file_map now;
        for (const std::string& name : dir_.names()) {
            std::string bytes;
            if (!known.count(name)) now[name] = dir_.read(name, &bytes) ? bytes : "";
        }
        bool new_leftover = false;
        for (const auto& [name, bytes] : now) {
            auto before = leftovers_.find(name);
            if (before != leftovers_.end() && before->second == bytes) continue;  // an older one
            new_leftover = true;
            const std::string target = target_of_temporary(name);
            if (target.empty()) continue;
            auto contents = allowed.contents.find(target);
            EXPECT_TRUE(known.count(target) && contents != allowed.contents.end() &&
                        contents->second.count(bytes))
                << "run " << run << ": the leftover " << name << " is not a whole " << target;
        }
        kills_leaving_a_temporary_ += new_leftover ? 1 : 0;
        leftovers_ = now;
        most_leftovers_ = std::max(most_leftovers_, now.size());
    }

    void print_counts(unsigned seed) const {
        std::printf(
            "crash test (%s, ZOKEDIT_CRASH_SEED=%u): %d kills (%d while starting, %d before the "
            "files were as the keys leave them), %d of them left a temporary file, %zu temporary "
            "files at the most, %zu at the end\n",
            GetParam().what, seed, kills_, kills_while_starting_, kills_before_the_end_,
            kills_leaving_a_temporary_, most_leftovers_, leftovers_.size());
    }

    // A last start: it shows board 0 as the working file holds it and leaves normally.
    void expect_a_normal_last_start(const file_map& disk) {
        PtySession pty(dir_.path(), options());
        ASSERT_TRUE(pty.started());
        // The last kill may have come before the first working file was made.
        auto working = disk.find(working_file);
        const std::string board_0 =
            working != disk.end() ? working->second.substr(50, 200) : std::string(200, '\0');
        ASSERT_TRUE(pty.wait_for([&](const TerminalScreen& s) {
            return cells_unlike(s, board_0).empty() && s.cursor_x() == field_left &&
                   s.cursor_y() == field_top;
        })) << pty.screen().dump();
        pty.type(key_bytes::alt_x);
        ASSERT_TRUE(pty.wait_exit());
        EXPECT_TRUE(WIFEXITED(pty.status()) && WEXITSTATUS(pty.status()) == 0) << pty.status();
    }

    ScratchDir dir_;
    std::mt19937 random_;
    int kills_ = 0, kills_while_starting_ = 0, kills_before_the_end_ = 0,
        kills_leaving_a_temporary_ = 0;
    file_map leftovers_;
    std::size_t most_leftovers_ = 0;
};

TEST_P(Crash, KillsDuringSavesLeaveEveryFileWhole) {
    const unsigned seed = crash_seed();
    random_.seed(seed);
    SCOPED_TRACE("ZOKEDIT_CRASH_SEED=" + std::to_string(seed));
    ASSERT_FALSE(dir_.path().empty());
    if (GetParam().in_place) lay_out_every_file();
    struct stat first;
    const bool had_working_file = ::stat(dir_.file(working_file).c_str(), &first) == 0;

    file_map disk = read_program_files(dir_);
    const int planned = crash_kills(GetParam().kills);
    for (int run = 0; run < planned; ++run) {
        if (GetParam().first_starts && dir_.exists(working_file)) {
            dir_.remove(working_file);
            disk = read_program_files(dir_);
        }
        whole_contents allowed;
        allowed.allow(disk);
        editor model(disk);
        allowed.allow(model.disk);
        ASSERT_NO_FATAL_FAILURE(run_and_kill(run, &model, &allowed));

        disk = read_program_files(dir_);
        // The files differ from what the whole run of keys leaves: the kill came before its end.
        if (disk != model.disk) ++kills_before_the_end_;
        expect_every_file_whole(run, disk, allowed);
        expect_leftovers_complete(run, allowed);
        if (::testing::Test::HasFailure()) break;
    }

    print_counts(seed);
    // At most one leftover for each of the program's files, whatever the number of kills.
    EXPECT_LE(most_leftovers_, program_files().size());
    if (GetParam().in_place) {
        struct stat last;
        ASSERT_TRUE(had_working_file && ::stat(dir_.file(working_file).c_str(), &last) == 0);
        EXPECT_EQ(last.st_ino, first.st_ino) << "the working file was replaced, not written over";
    }
    expect_a_normal_last_start(disk);
}

INSTANTIATE_TEST_SUITE_P(Kills, Crash,
                         ::testing::Values(crash_case{"replacing", false, false, 250},
                                           crash_case{"in_place", true, false, 150},
                                           crash_case{"first_start", false, true, 100}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
