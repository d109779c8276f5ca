// Runs each board operation with every file system call on its way made to fail in turn (through
// the fault-injection shim, loaded with LD_PRELOAD), and checks that no data is ever lost: the
// directory holds what it held before, or what a complete operation leaves, with nothing extra.
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "console/console.h"
#include "editor/boards.h"
#include "editor/unread_working_file.h"
#include "pc/fake/fake_pc.h"
#include "tests/scratch_dir.h"

// The shim's controls; weak, so that a run without the shim is noticed instead of crashing.
extern "C" {
void fault_shim_reset(const char* dir) __attribute__((weak));
int fault_shim_add_rule(const char* kind, int nth, int err) __attribute__((weak));
int fault_shim_fired(int rule) __attribute__((weak));
int fault_shim_record_count() __attribute__((weak));
int fault_shim_record(int index, const char** kind, const char** path, int* is_dir, int* writing,
                      int* failed) __attribute__((weak));
}

namespace {

const std::string header = "ZOK QUIBAR Version 0.7 -- Program / Pelmarostevin";
const std::string message = "File Creation is failed! Check your disk!";

// ---- the directory as a value ------------------------------------------------------------------

struct entry {
    char type;  // 'f' regular file, 'l' symlink, 'd' directory, 'p' fifo, '?' other
    unsigned mode;
    std::string content;  // file bytes, or the link's target
    bool operator==(const entry& o) const {
        return type == o.type && mode == o.mode && content == o.content;
    }
    bool operator!=(const entry& o) const { return !(*this == o); }
};

using tree = std::map<std::string, entry>;  // relative path -> entry

std::string slurp(const std::string& path) {
    std::string bytes;
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return bytes;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
    fclose(f);
    return bytes;
}

void walk(const std::string& root, const std::string& rel, tree* out) {
    DIR* d = opendir((root + "/" + rel).c_str());
    if (!d) return;
    while (struct dirent* e = readdir(d)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        std::string r = rel.empty() ? name : rel + "/" + name;
        std::string full = root + "/" + r;
        struct stat st;
        if (lstat(full.c_str(), &st) != 0) continue;
        entry en{'?', static_cast<unsigned>(st.st_mode & 07777), ""};
        if (S_ISREG(st.st_mode)) {
            en.type = 'f';
            en.content = slurp(full);
        } else if (S_ISLNK(st.st_mode)) {
            en.type = 'l';
            en.mode = 0;
            char target[4096];
            ssize_t n = readlink(full.c_str(), target, sizeof target);
            if (n > 0) en.content.assign(target, static_cast<size_t>(n));
        } else if (S_ISDIR(st.st_mode)) {
            en.type = 'd';
        } else if (S_ISFIFO(st.st_mode)) {
            en.type = 'p';
        }
        (*out)[r] = en;
        if (en.type == 'd') walk(root, r, out);
    }
    closedir(d);
}

tree snapshot(const std::string& root) {
    tree t;
    walk(root, "", &t);
    return t;
}

std::string describe(const tree& t) {
    std::string s;
    for (const auto& [name, e] : t) {
        char line[160];
        snprintf(line, sizeof line, "  %s %c %04o %zu bytes\n", name.c_str(), e.type, e.mode,
                 e.content.size());
        s += line;
    }
    return s;
}

void put_file(const std::string& path, const std::string& bytes, unsigned mode) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
        perror(path.c_str());
        exit(2);
    }
    ::fchmod(fd, mode);
    ::close(fd);
}

// ---- boards and files --------------------------------------------------------------------------

std::string board_name(int n) { return "ZOK" + std::to_string(n) + ".BED"; }

// Distinct, recognisable boards: which kind of content, which board, which cell; 0 and 0xFF too.
std::string board_pattern(int seed, int n) {
    std::string b(200, '\0');
    for (int i = 0; i < 200; ++i) b[i] = static_cast<char>((seed * 71 + n * 13 + i * 7) % 256);
    return b;
}

std::string boards_pattern(int seed) {
    std::string all;
    for (int n = 0; n < 10; ++n) all += board_pattern(seed, n);
    return all;
}

std::string layout(const std::string& boards) { return header + '\x1A' + boards; }
const std::string blank_working = layout(std::string(2000, '\0'));

struct memory {
    std::string scratch, boards;
    bool operator==(const memory& o) const { return scratch == o.scratch && boards == o.boards; }
};

memory current_memory() {
    return {std::string(reinterpret_cast<const char*>(board_store.scratch_board), 200),
            std::string(reinterpret_cast<const char*>(board_store.boards), 2000)};
}

void set_memory(const memory& m) {
    memcpy(board_store.scratch_board, m.scratch.data(), 200);
    memcpy(board_store.boards, m.boards.data(), 2000);
}

// ---- the scenarios -----------------------------------------------------------------------------

unsigned creation_mode() { return 0666 & ~022u; }

struct scenario {
    const char* name;
    std::function<void(const std::string& dir)> lay_out;
    std::function<void()> run;
    // What a complete run leaves, from what was there before.
    std::function<void(tree* files, memory* m)> complete;
    bool pack_prefixes;  // a pack cut short where a board file could not be read is no loss
};

const memory start_memory{board_pattern(5, 0), boards_pattern(3)};

void lay_board_files(const std::string& dir) {
    for (int n = 0; n < 10; ++n) put_file(dir + "/" + board_name(n), board_pattern(9, n), 0640);
}

std::vector<scenario> scenarios() {
    std::vector<scenario> list;
    list.push_back(
        {"create over an old working file",
         [](const std::string& d) { put_file(d + "/ZOK.BE2", layout(boards_pattern(1)), 0640); },
         [] { create_working_file(); },
         [](tree* t, memory* m) {
             (*t)["ZOK.BE2"].content = blank_working;
             m->boards.assign(2000, '\0');
         },
         false});
    list.push_back({"create where there is none", [](const std::string&) {},
                    [] { create_working_file(); },
                    [](tree* t, memory* m) {
                        (*t)["ZOK.BE2"] = {'f', creation_mode(), blank_working};
                        m->boards.assign(2000, '\0');
                    },
                    false});
    list.push_back(
        {"load the working file",
         [](const std::string& d) { put_file(d + "/ZOK.BE2", layout(boards_pattern(1)), 0640); },
         [] { load_working_file(); }, [](tree*, memory* m) { m->boards = boards_pattern(1); },
         false});
    list.push_back({"load where there is none", [](const std::string&) {},
                    [] { load_working_file(); },
                    [](tree* t, memory* m) {
                        (*t)["ZOK.BE2"] = {'f', creation_mode(), blank_working};
                        m->boards.assign(2000, '\0');
                    },
                    false});
    list.push_back(
        {"view board file 3",
         [](const std::string& d) { put_file(d + "/ZOK3.BED", board_pattern(2, 3), 0644); },
         [] { load_board_file(3); }, [](tree*, memory* m) { m->scratch = board_pattern(2, 3); },
         false});
    list.push_back(
        {"save over the working file",
         [](const std::string& d) { put_file(d + "/ZOK.BE2", layout(boards_pattern(1)), 0600); },
         [] { save_working_file(); },
         [](tree* t, memory* m) { (*t)["ZOK.BE2"].content = layout(m->boards); }, false});
    // Files of another length: in place, the growth is reserved first and the cut comes last.
    list.push_back({"save over a short working file",
                    [](const std::string& d) {
                        put_file(d + "/ZOK.BE2", layout(boards_pattern(1)).substr(0, 1000), 0600);
                    },
                    [] { save_working_file(); },
                    [](tree* t, memory* m) { (*t)["ZOK.BE2"].content = layout(m->boards); },
                    false});
    list.push_back(
        {"save over a longer working file",
         [](const std::string& d) {
             put_file(d + "/ZOK.BE2", layout(boards_pattern(1)) + std::string(900, 'x'), 0600);
         },
         [] { save_working_file(); },
         [](tree* t, memory* m) { (*t)["ZOK.BE2"].content = layout(m->boards); }, false});
    list.push_back({"save through a symlink",
                    [](const std::string& d) {
                        mkdir((d + "/keep").c_str(), 0755);
                        put_file(d + "/keep/work.be2", layout(boards_pattern(1)), 0604);
                        if (symlink("keep/work.be2", (d + "/ZOK.BE2").c_str()) != 0) exit(2);
                    },
                    [] { save_working_file(); },
                    [](tree* t, memory* m) { (*t)["keep/work.be2"].content = layout(m->boards); },
                    false});
    list.push_back({"export over old board files", lay_board_files, [] { export_board_files(); },
                    [](tree* t, memory* m) {
                        for (int n = 0; n < 10; ++n)
                            (*t)[board_name(n)].content = m->boards.substr(n * 200, 200);
                    },
                    false});
    list.push_back(
        {"export where there are none", [](const std::string&) {}, [] { export_board_files(); },
         [](tree* t, memory* m) {
             for (int n = 0; n < 10; ++n) {
                 (*t)[board_name(n)] = {'f', creation_mode(), m->boards.substr(n * 200, 200)};
             }
         },
         false});
    list.push_back({"pack over an old pack file",
                    [](const std::string& d) {
                        lay_board_files(d);
                        put_file(d + "/ZOK.BED", layout(boards_pattern(4)), 0600);
                    },
                    [] { build_pack_file(); },
                    [](tree* t, memory* m) {
                        (*t)["ZOK.BED"].content = layout(boards_pattern(9));
                        m->scratch = board_pattern(9, 9);
                    },
                    true});
    list.push_back({"pack where there is none", lay_board_files, [] { build_pack_file(); },
                    [](tree* t, memory* m) {
                        (*t)["ZOK.BED"] = {'f', creation_mode(), layout(boards_pattern(9))};
                        m->scratch = board_pattern(9, 9);
                    },
                    true});
    return list;
}

// ---- one run -----------------------------------------------------------------------------------

struct call {
    std::string kind, path;
    bool is_dir, writing;
};

struct outcome {
    tree files;
    memory mem;
    int messages;       // how many times the message was printed
    bool other_output;  // anything printed but the message
    std::vector<call> trace;
    int fired;
};

// Which temporary files the system gives: unnamed ones (O_TMPFILE) as here, only named ones (as
// on a file system without unnamed files), or none at all (a directory that refuses new files,
// so the files are written over in place).
enum class temporaries { unnamed, named_only, refused };

struct setting {
    const ScratchDir* top;  // the scratch directory of the whole program
    temporaries temps;
    std::string root;  // the directory of one run inside it, made afresh for each run
    bool no_temp() const { return temps == temporaries::refused; }
};

std::string title_of(const scenario& s, const setting& st) {
    const char* how = st.temps == temporaries::refused      ? " (no temporary file)"
                      : st.temps == temporaries::named_only ? " (named temporary files only)"
                                                            : "";
    return s.name + std::string(how);
}

void refuse_temporaries(const setting& st) {
    if (st.temps == temporaries::named_only) fault_shim_add_rule("tmpfile", 0, EOPNOTSUPP);
    if (st.temps == temporaries::refused) {
        fault_shim_add_rule("tmpfile", 0, EACCES);
        fault_shim_add_rule("mkstemp", 0, EACCES);
    }
}

const char run_directory[] = "run";

void lay_out_afresh(const scenario& s, const setting& st) {
    st.top->remove(run_directory);
    if (mkdir(st.root.c_str(), 0755) != 0) {
        perror(st.root.c_str());
        exit(2);
    }
    s.lay_out(st.root);
}

int count_messages(const std::string& out, bool* other) {
    int n = 0;
    size_t at = 0;
    while (at < out.size()) {
        if (out.compare(at, message.size(), message) != 0) {
            *other = true;
            return n;
        }
        ++n;
        at += message.size();
    }
    return n;
}

// Lays the scenario out afresh, then runs it with the given failure (kind empty: none).
outcome run_once(const scenario& s, const setting& st, const std::string& kind, int nth, int err,
                 bool run_again) {
    fault_shim_reset(nullptr);
    lay_out_afresh(s, st);
    if (chdir(st.root.c_str()) != 0) {
        perror(st.root.c_str());
        exit(2);
    }
    set_memory(start_memory);
    current_board = 0;
    working_file_unread = false;

    size_t printed = fake_pc::console_output().size();
    fault_shim_reset(st.root.c_str());
    refuse_temporaries(st);
    int rule = kind.empty() ? -1 : fault_shim_add_rule(kind.c_str(), nth, err);
    s.run();
    outcome o;
    o.fired = rule < 0 ? 0 : fault_shim_fired(rule);
    for (int i = 0; i < fault_shim_record_count(); ++i) {
        const char* k;
        const char* p;
        int d, w, f;
        fault_shim_record(i, &k, &p, &d, &w, &f);
        o.trace.push_back({k, p, d != 0, w != 0});
    }
    if (run_again) {
        // The editor goes on: the same operation, with nothing failing now.
        fault_shim_reset(st.root.c_str());
        refuse_temporaries(st);
        s.run();
    }
    fault_shim_reset(nullptr);
    o.other_output = false;
    o.messages = count_messages(fake_pc::console_output().substr(printed), &o.other_output);
    o.files = snapshot(st.root);
    o.mem = current_memory();
    return o;
}

// ---- judging -----------------------------------------------------------------------------------

struct tally {
    int calls = 0, points = 0, failed_cleanly = 0, completed = 0, wrong = 0;
};

std::vector<std::string> failures;

void wrong(const std::string& what) { failures.push_back(what); }

bool is_pack_prefix(const std::string& content) {
    const std::string full = layout(boards_pattern(9));
    for (int n = 0; n < 10; ++n) {
        if (content == full.substr(0, 50 + 200 * n)) return true;
    }
    return false;
}

// No data lost: every name holds what it held before or what the complete run leaves, nothing
// else is there, and in a multi-file export the files written form a run from board file 0.
bool nothing_lost(const scenario& s, const tree& before, const tree& done, const tree& now,
                  std::string* why) {
    for (const auto& [name, e] : now) {
        auto b = before.find(name);
        auto d = done.find(name);
        bool as_before = b != before.end() && b->second == e;
        bool as_done = d != done.end() && d->second == e;
        bool prefix =
            s.pack_prefixes && name == "ZOK.BED" && e.type == 'f' && is_pack_prefix(e.content);
        if (!as_before && !as_done && !prefix) {
            *why = name +
                   (b == before.end() && d == done.end() ? " should not be there" : " is damaged");
            return false;
        }
    }
    for (const auto& [name, e] : before) {
        if (!now.count(name)) {
            *why = name + " is gone";
            return false;
        }
    }
    bool old_seen = false;
    for (int n = 0; n < 10; ++n) {
        auto b = before.find(board_name(n));
        auto d = done.find(board_name(n));
        auto c = now.find(board_name(n));
        if (d == done.end() || (b != before.end() && b->second == d->second)) continue;
        bool written = c != now.end() && c->second == d->second;
        if (written && old_seen) {
            *why = board_name(n) + " was written after an earlier board file failed";
            return false;
        }
        if (!written) old_seen = true;
    }
    return true;
}

// How many files a run changed.
int changed_files(const tree& before, const tree& now) {
    int n = 0;
    for (const auto& [name, e] : now) {
        auto b = before.find(name);
        if (b == before.end() || b->second != e) ++n;
    }
    return n;
}

const char* errno_name(int err) {
    switch (err) {
    case 0:
        return "short";
    case EIO:
        return "EIO";
    case ENOSPC:
        return "ENOSPC";
    case EINTR:
        return "EINTR";
    default:
        return "?";
    }
}

void judge_point(const scenario& s, const setting& st, const tree& before, const outcome& base,
                 const call& c, int nth, int err, int index, tally* t) {
    outcome o = run_once(s, st, c.kind, nth, err, false);
    std::string where = title_of(s, st) + ": " + c.kind + " #" + std::to_string(nth) + " on " +
                        c.path.substr(st.root.size()) + " failing with " + errno_name(err);
    ++t->points;
    if (o.fired != 1) {
        wrong(where + ": the call was not reached again (" + std::to_string(o.fired) + " fired)");
        ++t->wrong;
        return;
    }
    std::string why;
    bool clean_success = o.messages == base.messages && !o.other_output && o.files == base.files &&
                         o.mem == base.mem;
    bool clean_failure = o.messages >= 1 && o.messages <= base.messages + 1 && !o.other_output &&
                         nothing_lost(s, before, base.files, o.files, &why);
    if (clean_failure && !st.no_temp()) {
        // A replaced file goes in place by a rename: no more files may have changed than the
        // renames that went through before the failure (one more when a board file could not
        // be read and the pack was still closed).
        int renames = 0;
        for (int i = 0; i < index; ++i) renames += base.trace[i].kind == "rename";
        int allowed = renames + (c.kind == "open" && s.pack_prefixes ? 1 : 0);
        if (changed_files(before, o.files) > allowed) {
            clean_failure = false;
            why = "a file was replaced although the failure came before its rename";
        }
    }
    // A refused temporary file may be answered by writing in place; a failing directory sync,
    // an interruption or a short write may be overcome. Any other failure must be reported.
    bool may_recover =
        err == EINTR || err == 0 || c.kind == "mkstemp" || c.is_dir || c.kind == "fchown";
    // A read stream's close is not looked at; a write stream's is.
    if (c.kind == "close" && !c.writing) may_recover = true;
    if (clean_failure && !(clean_success && may_recover)) {
        ++t->failed_cleanly;
    } else if (clean_success && may_recover) {
        ++t->completed;
    } else {
        ++t->wrong;
        char line[160];
        snprintf(line, sizeof line, ": %d message(s)%s, ", o.messages,
                 o.other_output ? " and other output" : "");
        if (why.empty()) why = clean_success ? "the failure went unreported" : "the files differ";
        wrong(where + line + why + "\n" + describe(o.files));
        return;
    }
    // The editor goes on working: once nothing fails, the same operation completes.
    outcome again = run_once(s, st, c.kind, nth, err, true);
    if (again.files != base.files || !(again.mem == base.mem) ||
        again.messages != o.messages + base.messages || again.other_output) {
        ++t->wrong;
        wrong(where + ": the operation did not complete when run again\n" + describe(again.files));
    }
}

void judge_scenario(const scenario& s, const setting& st, tally* t) {
    outcome base = run_once(s, st, "", 0, 0, false);
    std::string title = title_of(s, st);

    // The model of a complete run, independent of the code under test.
    fault_shim_reset(nullptr);
    lay_out_afresh(s, st);
    tree before = snapshot(st.root);
    tree expected = before;
    memory m = start_memory;
    s.complete(&expected, &m);
    // Without a temporary file only a file that exists can be rewritten (in place).
    bool must_refuse = false;
    if (st.no_temp()) {
        for (const auto& [name, e] : expected) must_refuse = must_refuse || !before.count(name);
    }
    bool load_missing = s.name == std::string("load where there is none");
    bool ok = !base.other_output;
    if (must_refuse) {
        ok = ok && base.files == before && base.messages >= 1;
    } else {
        ok = ok && base.files == expected && base.mem == m &&
             (base.messages == 0 || (load_missing && base.messages == 1));
    }
    if (!ok) {
        wrong(title + ": a run without failures is wrong (" + std::to_string(base.messages) +
              " messages); it left\n" + describe(base.files) + "instead of\n" +
              describe(must_refuse ? before : expected));
        ++t->wrong;
        return;
    }
    std::map<std::string, int> seen;
    for (size_t i = 0; i < base.trace.size(); ++i) {
        const call& c = base.trace[i];
        int nth = ++seen[c.kind];
        if (c.kind == "unlink") continue;
        if (c.kind == "lseek" && !c.writing) continue;      // a read stream's seek is not looked at
        if (c.kind == "mkstemp" && st.no_temp()) continue;  // failing already
        if (c.kind == "tmpfile" && st.temps != temporaries::unnamed) continue;
        std::vector<int> errs = {EIO, ENOSPC, EINTR};
        if (c.kind == "write") errs.push_back(0);
        ++t->calls;
        for (int err : errs) judge_point(s, st, before, base, c, nth, err, static_cast<int>(i), t);
    }
}

// A temporary file refused for want of room (or for any reason but permission) is no licence to
// write over the old file in place: had that write failed as well, the old file would be lost.
// The operation must fail with the message and leave every file as it was.
void judge_full_disk(const scenario& s, const setting& st, tally* t) {
    fault_shim_reset(nullptr);
    lay_out_afresh(s, st);
    tree before = snapshot(st.root);
    const char* temporary = st.temps == temporaries::unnamed ? "tmpfile" : "mkstemp";
    for (int err : {ENOSPC, EIO}) {
        outcome o = run_once(s, st, temporary, 0, err, false);
        if (o.fired == 0) continue;  // the operation writes nothing
        ++t->points;
        if (o.files == before && o.messages >= 1 && !o.other_output) {
            ++t->failed_cleanly;
            continue;
        }
        ++t->wrong;
        wrong(title_of(s, st) + ": every temporary file refused with " + errno_name(err) + ", " +
              std::to_string(o.messages) + " message(s), and the files changed\n" +
              describe(o.files));
    }
}

}  // namespace

int main() {
    if (!fault_shim_reset || !fault_shim_add_rule || !fault_shim_record) {
        fprintf(stderr, "the fault-injection shim is not loaded (LD_PRELOAD)\n");
        return 2;
    }
    umask(022);
    fake_pc::reset();
    select_video_segment();

    // Every file operation syncs, many times a run: memory-backed where there is such a place.
    ScratchDir top(memory_backed_base());
    if (top.path().empty()) {
        perror("no scratch directory");
        return 2;
    }

    tally t;
    for (temporaries temps :
         {temporaries::unnamed, temporaries::named_only, temporaries::refused}) {
        setting st{&top, temps, top.file(run_directory)};
        for (const scenario& s : scenarios()) judge_scenario(s, st, &t);
        if (temps != temporaries::refused)
            for (const scenario& s : scenarios()) judge_full_disk(s, st, &t);
    }
    if (chdir("/") != 0) return 2;

    for (const std::string& f : failures) fprintf(stderr, "FAULT: %s\n", f.c_str());
    printf(
        "%d failure points (%d calls, each failing with EIO, ENOSPC and EINTR, writes also "
        "short): %d reported with every file kept, %d overcome and completed, %d wrong\n",
        t.points, t.calls, t.failed_cleanly, t.completed, t.wrong);
    return failures.empty() && t.points > 0 ? 0 : 1;
}
