// Kills that cannot be held: the real program on a pty gets long runs of F2, F8 and F10 with edits
// between them and is killed with SIGKILL at random moments, hundreds of times in one directory.
// After every kill each of its files must be whole, holding what it held before the run or what
// one of the keys typed in that run left in it; a restart must work whatever a kill left behind,
// and temporary files left behind are counted, must be complete, and may not pile up (the next
// save of a file removes those of killed programs). The counts are printed; ZOKEDIT_CRASH_SEED
// repeats a run, ZOKEDIT_CRASH_KILLS changes its length.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "tests/e2e/editor_model.h"
#include "tests/e2e/editor_test.h"
#include "tests/e2e/fault_shim_environment.h"
#include "tests/e2e/key_bytes.h"
#include "tests/e2e/pty_session.h"
#include "tests/scratch_dir.h"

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
    bool in_place;  // every temporary file refused: the files are written over in place
    int kills;
};

void PrintTo(const crash_case& c, std::ostream* os) { *os << c.what; }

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
    std::vector<std::pair<key, int>> keys_for_a_run() {
        std::vector<std::pair<key, int>> keys;
        for (unsigned n = 10 + pick(40); n > 0; --n) {
            unsigned roll = pick(100);
            key k = roll < 12   ? key::save
                    : roll < 24 ? key::export_boards
                    : roll < 36 ? key::pack
                    : roll < 40 ? key::clear
                    : roll < 50 ? key::choose_board
                    : roll < 75 ? key::enter
                                : static_cast<key>(pick(4));
            keys.emplace_back(k, static_cast<int>(pick(10)));
        }
        return keys;
    }

    ScratchDir dir_;
    std::mt19937 random_;
};

TEST_P(Crash, KillsDuringSavesLeaveEveryFileWhole) {
    const unsigned seed = crash_seed();
    random_.seed(seed);
    SCOPED_TRACE("ZOKEDIT_CRASH_SEED=" + std::to_string(seed));
    ASSERT_FALSE(dir_.path().empty());
    if (GetParam().in_place) {
        // Only files that exist can be written over.
        for (const std::string& name : program_files())
            dir_.write(name, name == working_file || name == pack_file
                                 ? file_head + std::string(2000, '\0')
                                 : std::string(200, '\0'));
    }

    struct stat first;
    const bool had_working_file = ::stat(dir_.file(working_file).c_str(), &first) == 0;
    const std::vector<std::string> names = program_files();
    const std::set<std::string> known(names.begin(), names.end());
    file_map leftovers;
    int kills = 0, kills_while_starting = 0, kills_before_the_end = 0,
        kills_leaving_a_temporary = 0;
    std::size_t most_leftovers = 0;
    file_map disk = read_program_files(dir_);
    const int planned = crash_kills(GetParam().kills);
    for (int run = 0; run < planned; ++run) {
        whole_contents allowed;
        allowed.allow(disk);
        editor model(disk);
        allowed.allow(model.disk);

        PtySession pty(dir_.path(), options());
        ASSERT_TRUE(pty.started());
        if (pick(10) == 0) {
            // Killed while it starts (and perhaps makes its first working file).
            pty.settle(milliseconds(1000), milliseconds(pick(15)));
            ++kills_while_starting;
        } else {
            // A restart works whatever the kills before left in the directory.
            ASSERT_TRUE(pty.wait_for([](const TerminalScreen& s) {
                return field_shown(s) && s.cursor_x() == field_left && s.cursor_y() == field_top;
            })) << "run "
                << run << ": no field after a restart\n"
                << pty.screen().dump();
            std::string typed;
            for (const auto& [k, digit] : keys_for_a_run()) {
                typed += bytes_of(k);
                if (k == key::choose_board) typed += static_cast<char>('0' + digit);
                model.press(k, digit);
                allowed.allow(model.disk);
            }
            pty.type(typed);
            pty.settle(milliseconds(1000), milliseconds(pick(40)));
        }
        pty.signal(SIGKILL);
        ASSERT_TRUE(pty.wait_exit());
        ASSERT_TRUE(WIFSIGNALED(pty.status()) && WTERMSIG(pty.status()) == SIGKILL)
            << "run " << run << ": ended by itself, wait status " << pty.status();
        ++kills;

        disk = read_program_files(dir_);
        // The files differ from what the whole run of keys leaves: the kill came before its end.
        if (disk != model.disk) ++kills_before_the_end;
        for (const std::string& name : program_files()) {
            auto f = disk.find(name);
            if (f == disk.end()) {
                EXPECT_TRUE(allowed.may_be_missing.count(name))
                    << "run " << run << ": " << name << " is gone";
            } else {
                EXPECT_TRUE(allowed.contents[name].count(f->second))
                    << "run " << run << ": " << name << " is not whole (" << f->second.size()
                    << " bytes, neither the old content nor one that a key left)";
            }
        }
        // Leftovers: any other name, with its content (a fixed name may come back with another).
        file_map now;
        for (const std::string& name : dir_.names()) {
            std::string bytes;
            if (!known.count(name)) now[name] = dir_.read(name, &bytes) ? bytes : "";
        }
        bool new_leftover = false;
        for (const auto& [name, bytes] : now) {
            auto before = leftovers.find(name);
            if (before != leftovers.end() && before->second == bytes) continue;  // an older one
            new_leftover = true;
            // A finished file left just before its rename is complete: a content of its target
            // (".ZOK.BE2.<pid>-<random>.new" of ZOK.BE2).
            const std::string suffix = ".new";
            if (name.size() < 2 + suffix.size() || name[0] != '.' ||
                name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
                continue;
            const std::string own = name.substr(1, name.size() - 1 - suffix.size());
            const std::string target = own.substr(0, own.rfind('.'));
            EXPECT_TRUE(known.count(target) && allowed.contents[target].count(bytes))
                << "run " << run << ": the leftover " << name << " is not a whole " << target;
        }
        kills_leaving_a_temporary += new_leftover ? 1 : 0;
        leftovers = now;
        most_leftovers = std::max(most_leftovers, now.size());
        if (::testing::Test::HasFailure()) break;
    }

    std::printf(
        "crash test (%s, ZOKEDIT_CRASH_SEED=%u): %d kills (%d while starting, %d before the "
        "files were as the keys leave them), %d of them left a temporary file, %zu temporary "
        "files at the most, %zu at the end\n",
        GetParam().what, seed, kills, kills_while_starting, kills_before_the_end,
        kills_leaving_a_temporary, most_leftovers, leftovers.size());
    // At most one leftover for each of the program's files, whatever the number of kills.
    EXPECT_LE(most_leftovers, known.size());
    if (GetParam().in_place) {
        struct stat last;
        ASSERT_TRUE(had_working_file && ::stat(dir_.file(working_file).c_str(), &last) == 0);
        EXPECT_EQ(last.st_ino, first.st_ino) << "the working file was replaced, not written over";
    }

    // A last start: it shows board 0 as the working file holds it and leaves normally.
    PtySession pty(dir_.path(), options());
    ASSERT_TRUE(pty.started());
    const std::string board_0 = disk[working_file].substr(50, 200);
    ASSERT_TRUE(pty.wait_for([&](const TerminalScreen& s) {
        return cells_unlike(s, board_0).empty() && s.cursor_x() == field_left &&
               s.cursor_y() == field_top;
    })) << pty.screen().dump();
    pty.type(key_bytes::alt_x);
    ASSERT_TRUE(pty.wait_exit());
    EXPECT_TRUE(WIFEXITED(pty.status()) && WEXITSTATUS(pty.status()) == 0) << pty.status();
}

INSTANTIATE_TEST_SUITE_P(Kills, Crash,
                         ::testing::Values(crash_case{"replacing", false, 250},
                                           crash_case{"in_place", true, 150}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
