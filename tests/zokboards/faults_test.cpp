// The file operations of import (of a text and of a link), split and pack with each file system
// call on their way (reads too) made to fail in turn (the fault-injection shim, driven by the
// environment): the program either completes or names the file and the reason with exit status
// 1, and every file is left old or new, whole, with nothing else beside them.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/scratch_dir.h"
#include "tests/zokboards/board_fixtures.h"
#include "tests/zokboards/zokboards_run.h"
#include "zokboards/board_link.h"

#ifndef FAIL_SHIM
#error "FAIL_SHIM names the fault shim library"
#endif

using namespace board_fixtures;

namespace {

using files = std::map<std::string, std::string>;  // name -> content; a directory holds "/"

// Reads only the top level of the directory. One that cannot be opened gives an empty map, the
// same as an empty one, so a caller that needs files must check for them.
files snapshot(const std::string& dir) {
    files all;
    DIR* d = opendir(dir.c_str());
    if (d == nullptr) return all;
    while (dirent* e = readdir(d)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        struct stat st;
        // lstat does not follow a symbolic link, so a link left in the directory is recorded as
        // "/" and not as the file it points to.
        if (lstat((dir + "/" + name).c_str(), &st) != 0) continue;
        std::ifstream in(dir + "/" + name, std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        all[name] = S_ISREG(st.st_mode) ? content.str() : "/";
    }
    closedir(d);
    return all;
}

// One operation to test: lay_out builds the directory as it is before the run, and args are then
// run inside it. lay_out must give the same files each time, because it is called again before
// every injected failure.
struct scenario {
    const char* title;
    std::vector<std::string> args;
    void (*lay_out)(const std::string& dir);
    bool board_files_in_order;  // a failure may leave the board files before it written
};

// The ten boards rotated by four: place 0 holds editor_board(4) and place 9 holds editor_board(3).
// Old content must differ from what the run writes, or judge could not tell a file that was
// replaced from one that was not.
std::string older_boards() {
    std::string all;
    for (int n = 0; n < 10; ++n) all += editor_board((n + 4) % 10);
    return all;
}

void lay_out_import(const std::string& dir) {
    put(dir + "/ZOK.BE2", head + older_boards());
    put(
        dir + "/t.txt", "working file\nhead \"" + header + "\\x1A\"\n" + [] {
            std::string boards;
            for (int n = 0; n < 10; ++n) {
                boards += "board " + std::to_string(n) + "\n";
                // Board n is marked in its row n, so the ten boards differ. The marked row is one
                // '#', eight dots and [FF], which makes ten cells like the plain row; twenty rows
                // give the 200 bytes of a board.
                for (int r = 0; r < 20; ++r)
                    boards += r == n ? "|#........[FF]|\n" : "|..........|\n";
            }
            return boards;
        }());
}

// The same import from the working file's link.
void lay_out_link(const std::string& dir) {
    put(dir + "/ZOK.BE2", head + older_boards());
    boards_in_file b;
    std::string file = working_file();
    // The head and the boards are copied apart because the file holds them one after the other:
    // head_size bytes, then board_count boards of board_size bytes each.
    std::memcpy(b.head, file.data(), head_size);
    std::memcpy(b.boards, file.data() + head_size, board_count * board_size);
    put(dir + "/link.txt", "https://example.org/zok/" + boards_to_link(b) + "\n");
}

// All ten board files exist beforehand with older content. The order check in judge looks each one
// up by name and compares it with the finished run, so none may be missing here.
void lay_out_split(const std::string& dir) {
    put(dir + "/ZOK.BE2", working_file());
    for (int n = 0; n < 10; ++n)
        put(dir + "/" + board_name(n), older_boards().substr(n * 200, 200));
}

void lay_out_pack(const std::string& dir) {
    put(dir + "/ZOK.BED", head + older_boards());
    for (int n = 0; n < 10; ++n) put(dir + "/" + board_name(n), editor_board(n));
}

// Only split writes more than one file, so only it can stop with some files new and others old;
// the flag turns on the order check for that case.
const scenario scenarios[] = {
    {"import", {"import", "t.txt"}, lay_out_import, false},
    {"import of a link", {"import", "link.txt"}, lay_out_link, false},
    {"split", {"split", "ZOK.BE2"}, lay_out_split, true},
    {"pack", {"pack"}, lay_out_pack, false},
};

struct call {
    std::string kind;
    int nth;
};

// The calls the shim counted in a run without failures, each with its place among its kind.
std::vector<call> calls_of(const std::string& log) {
    // The first word of each log line is the kind, the rest is dropped. The count starts at 1:
    // open, read, open becomes open 1, read 1, open 2. A log that cannot be read gives an empty
    // list.
    std::ifstream in(log);
    std::map<std::string, int> seen;
    std::vector<call> list;
    std::string kind, rest;
    while (in >> kind && std::getline(in, rest)) list.push_back({kind, ++seen[kind]});
    return list;
}

// These entries are set in the child just before it starts the program, so the test itself runs
// without the shim. The ASan option lets a sanitized program start although another library is
// preloaded ahead of the ASan runtime.
std::vector<std::string> shim(const std::string& dir, const std::string& more) {
    return {std::string("LD_PRELOAD=") + FAIL_SHIM, "FAULT_DIR=" + dir, more,
            "ASAN_OPTIONS=verify_asan_link_order=0"};
}

// Each file old or new; for split, the new board files a run from ZOK0.BED.
std::string judge(const scenario& s, const files& before, const files& done, const files& now) {
    // A name found in neither snapshot is a leftover, such as a temporary file. A file that only
    // the finished run has may be absent, since the failed run may have stopped before making it.
    for (const auto& [name, content] : now) {
        auto b = before.find(name);
        auto d = done.find(name);
        if ((b == before.end() || b->second != content) &&
            (d == done.end() || d->second != content)) {
            return name +
                   (b == before.end() && d == done.end() ? " should not be there" : " is damaged");
        }
    }
    for (const auto& [name, content] : before) {
        if (!now.count(name)) return name + " is gone";
    }
    if (s.board_files_in_order) {
        bool old_seen = false;
        // The files must be new up to some number and old from there on. With 0 to 2 new and 3
        // old, a new 4 is an error. The lookups with at() rely on the loop above having returned
        // already if a file was gone.
        for (int n = 0; n < 10; ++n) {
            bool written = now.at(board_name(n)) == done.at(board_name(n));
            if (written && old_seen) return board_name(n) + " written after an earlier one failed";
            old_seen = old_seen || !written;
        }
    }
    return "";
}

TEST(ZokboardsFaults, EveryFileCallFailingLeavesFilesWholeAndIsNamed) {
    int points = 0, reported = 0;
    for (const scenario& s : scenarios) {
        ScratchDir top(memory_backed_base());
        std::string dir = top.file("run");
        // The log lies beside the run directory and not in it, so that the snapshots hold only the
        // program's own files.
        std::string log = top.file("calls.log");
        mkdir(dir.c_str(), 0755);
        s.lay_out(dir);
        files before = snapshot(dir);
        zokboards_result base = run_zokboards(dir, s.args, shim(dir, "FAULT_LOG=" + log));
        ASSERT_EQ(base.status, 0) << s.title << ": " << base.err;
        files done = snapshot(dir);
        // Old and new must differ, otherwise every later comparison would pass whatever the
        // program did.
        ASSERT_NE(done, before) << s.title << " changed nothing";

        for (const call& c : calls_of(log)) {
            // A failed clean-up is no loss.
            if (c.kind == "unlink") continue;
            std::vector<std::string> errors = {"EIO", "ENOSPC"};
            if (c.kind == "write") errors.push_back("SHORT");
            for (const std::string& err : errors) {
                // The directory is rebuilt for each failure, because the run before may have left
                // it old, new or partly written.
                std::filesystem::remove_all(dir);
                mkdir(dir.c_str(), 0755);
                s.lay_out(dir);
                std::vector<std::string> env = shim(dir, "FAULT_CALL=" + c.kind);
                env.push_back("FAULT_NTH=" + std::to_string(c.nth));
                env.push_back("FAULT_ERRNO=" + err);
                zokboards_result r = run_zokboards(dir, s.args, env);
                files now = snapshot(dir);
                std::string where = std::string(s.title) + ": " + c.kind + " #" +
                                    std::to_string(c.nth) + " failing with " + err;
                ++points;
                // Exit status 0 claims the work was done in spite of the failure, so the files
                // must equal those of the finished run exactly; a mix of old and new is not enough
                // here.
                if (r.status == 0) {
                    EXPECT_EQ(now, done) << where << ": completed, but the files differ";
                    continue;
                }
                ++reported;
                EXPECT_EQ(r.status, 1) << where;
                // A write made SHORT is expected to be reported with the text of ENOSPC, as the
                // ENOSPC failure itself is.
                const char* reason = strerror(err == "EIO" ? EIO : ENOSPC);
                EXPECT_NE(r.err.find(reason), std::string::npos) << where << ": " << r.err;
                EXPECT_EQ(r.err.rfind("zokboards: ", 0), 0u) << where << ": " << r.err;
                EXPECT_EQ(judge(s, before, done, now), "") << where;
            }
        }
    }
    std::printf("%d failure points, %d reported with every file kept, %d overcome\n", points,
                reported, points - reported);
    // This also catches a shim that logged nothing: with no points at all, 0 > 0 is false and the
    // test fails instead of passing empty.
    EXPECT_GT(reported, points / 3) << "most failures should be reported";
}

}  // namespace
