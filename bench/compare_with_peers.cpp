// `make bench`'s table: the editor beside every peer on the same sessions, in one run: each line
// with each program's figure, the best peer's, the ratio zokedit / best peer and the line's target.
// Usage: compare_with_peers ZOKEDIT WALL NOMINAL NAME=PEER..., WALL and NOMINAL the
// window-openings programs on the terminal and on the fake front.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "bench/measurements.h"

namespace {

// Puts each program through the same measurements, gathers the results in one program record each,
// and prints them as a table. The record at index 0 is zokedit's and the rest are the peers', an
// order that print_line and the bound figures rely on. A table row is a line whose figure function
// reduces a record to one number; a negative number means not measured and passes through the
// printing helpers as a dash, a blank ratio or a missed target. All measuring comes before the
// scratch directory is removed, and the printing after that works from memory alone.
std::string find_in_path(const char* name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
    std::size_t from = 0;
    for (;;) {
        std::size_t to = dirs.find(':', from);
        // Without another colon, to is npos and the length is still more than what remains, so
        // substr takes the rest: "/usr/bin:/bin" gives "/usr/bin" with to at 8, then "/bin" from 9
        // on.
        std::string candidate = dirs.substr(from, to - from) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        // The last directory has been tried by now; the empty result makes main skip the
        // instruction counts.
        if (to == std::string::npos) return "";
        from = to + 1;
    }
}

// Resolves a path to an absolute one without symbolic links, or to "" when realpath fails, which
// main reports as not found. Given a null buffer, realpath allocates the result, so it is copied
// and then freed here.
std::string full_path(const char* path) {
    char* full = realpath(path, nullptr);
    if (full == nullptr) return "";
    std::string out = full;
    std::free(full);
    return out;
}

// Everything measured of one program.
struct program {
    std::string name, path;
    session_bytes session;
    // Stays -1 without valgrind, so both instruction rows show dashes.
    long long instructions = -1;
    long keys = 0;
    std::vector<double> rates;
    idle_counts idle;
    double start = -1;              // the first screen with an existing working file
    double start_fresh = -1;        // in a fresh directory
    double start_without_da1 = -1;  // on a terminal that does not answer the device attributes
    // Gathered over several kinds of run: the session, the storms, the idle run and the starts
    // without DA1 are all handed this vector.
    std::vector<long> peaks;
};

// What a line asks of the ratio zokedit / best peer.
struct target {
    // Against the best peer; own_at_most: zokedit's own figure, a ratio itself.
    enum { none, at_most, below, at_least, zero, own_at_most } kind;
    // Not read for none and zero.
    double value;
};

struct line {
    const char* what;
    std::function<double(const program&)> figure;  // negative: not measured
    // Chooses which peer is the best, the highest figure or the lowest; the verdict goes by the
    // target's kind alone.
    bool more_is_better;
    target goal;
    int decimals;
};

// Shared by the heading and the rows, so that their columns line up.
const int name_width = 40, figure_width = 11;

void print_heading(const char* what, const std::vector<program>& programs) {
    std::printf("\n%-*s", name_width, what);
    for (const program& p : programs) std::printf(" %*s", figure_width, p.name.c_str());
    std::printf(" %*s %8s %9s\n", figure_width, "best peer", "ratio", "target");
}

void print_figure(double figure, int decimals) {
    if (figure < 0)
        std::printf(" %*s", figure_width, "-");
    else
        std::printf(" %*.*f", figure_width, decimals, figure);
}

// Judges a row by its target and returns the text of the last column, empty for none. The ratio
// kinds compare ours / best: 25 against a best peer of 100 is 0.25, which meets at_most 0.3. The
// kinds zero and own_at_most look at ours only.
std::string verdict(const target& goal, double ours, double best) {
    char out[40] = "";
    double r = best > 0 ? ours / best : 0;
    // Needed beside r, which falls back to 0 without a usable peer and would otherwise meet
    // at_most and below. An unmeasured side therefore counts as missed.
    bool known = best > 0 && ours >= 0;
    switch (goal.kind) {
    case target::none:
        break;
    case target::at_most:
        std::snprintf(out, sizeof out, " <= %.2fx %s", goal.value,
                      known && r <= goal.value ? "met" : "MISSED");
        break;
    case target::below:
        std::snprintf(out, sizeof out, "  < %.2fx %s", goal.value,
                      known && r < goal.value ? "met" : "MISSED");
        break;
    case target::at_least:
        std::snprintf(out, sizeof out, " >= %.0fx %s", goal.value,
                      known && r >= goal.value ? "met" : "MISSED");
        break;
    case target::zero:
        // An unmeasured -1 is not 0 and so is missed too.
        std::snprintf(out, sizeof out, "  %7s %s", "0", ours == 0 ? "met" : "MISSED");
        break;
    case target::own_at_most:
        std::snprintf(out, sizeof out, " <= %.2fx %s", goal.value,
                      ours >= 0 && ours <= goal.value ? "met" : "MISSED");
        break;
    }
    return out;
}

// Prints ours / theirs with three decimals below 10 and one from there on, as in 1.012x and 12.3x.
// When ours is negative or theirs is not positive, the field is left blank but keeps its width, so
// the target column stays in place.
void print_ratio(double ours, double theirs) {
    // Three places where a target sits close to 1, so that a miss shows in the figure too.
    char ratio[16] = "";
    if (theirs > 0 && ours >= 0)
        std::snprintf(ratio, sizeof ratio, ours / theirs < 10 ? "%.3fx" : "%.1fx", ours / theirs);
    std::printf(" %8s", ratio);
}

// Prints one row: zokedit's figure, each peer's, the best peer's, the ratio and the verdict. With
// lower figures better, 50 for zokedit and 80 and 60 for the peers give a best of 60 and a ratio
// of 0.833x. If no peer was measured, best stays -1 and prints as a dash.
void print_line(const line& l, const std::vector<program>& programs) {
    std::printf("%-*s", name_width, l.what);
    double ours = l.figure(programs[0]);
    double best = -1;
    for (std::size_t i = 0; i < programs.size(); ++i) {
        double f = l.figure(programs[i]);
        print_figure(f, l.decimals);
        // zokedit does not compete for best peer, and a peer's -1 must not win as the lowest
        // figure.
        if (i == 0 || f < 0) continue;
        if (best < 0 || (l.more_is_better ? f > best : f < best)) best = f;
    }
    print_figure(best, l.decimals);
    // The figure is already a ratio, so dividing it by a peer's would say nothing; blanks hold the
    // column.
    if (l.goal.kind == target::own_at_most)
        std::printf(" %8s", "");
    else
        print_ratio(ours, best);
    std::printf("%s\n", verdict(l.goal, ours, best).c_str());
}

// The mean over count events, or the not-measured -1 when there were none, which also avoids a
// division by zero.
double per(long sum, int count) { return count > 0 ? static_cast<double>(sum) / count : -1; }

double peak_median(const program& p) {
    return median(std::vector<double>(p.peaks.begin(), p.peaks.end()));
}

}  // namespace

// Checks all arguments before measuring, since the runs take long. Returns 2 for bad arguments and
// 1 when there is no scratch directory; a missed target shows only in the table and still returns
// 0.
int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s ZOKEDIT OPENINGS_WALL OPENINGS_NOMINAL NAME=PEER...\n",
                     argv[0]);
        return 2;
    }
    // The programs start in a scratch directory: their names must not depend on this one.
    std::vector<program> programs(1);
    programs[0].name = "zokedit";
    programs[0].path = full_path(argv[1]);
    std::string wall = full_path(argv[2]), nominal = full_path(argv[3]);
    for (int i = 4; i < argc; ++i) {
        // The first equals sign splits the argument, so the program's path may contain more of
        // them.
        const char* equals = std::strchr(argv[i], '=');
        if (equals == nullptr) {
            std::fprintf(stderr, "%s: not NAME=PROGRAM\n", argv[i]);
            return 2;
        }
        program p;
        p.name.assign(argv[i], static_cast<std::size_t>(equals - argv[i]));
        p.path = full_path(equals + 1);
        programs.push_back(p);
    }
    // Resolved once more so that the message can name the argument as it was typed.
    for (int i = 1; i <= 3; ++i)
        if (full_path(argv[i]).empty()) {
            std::fprintf(stderr, "%s: not found\n", argv[i]);
            return 2;
        }
    for (const program& p : programs)
        if (p.path.empty()) {
            std::fprintf(stderr, "%s: program not found\n", p.name.c_str());
            return 2;
        }
    std::string directory = scratch_directory();
    if (directory.empty()) return 1;
    // Must come before the first output to stdout; what was printed earlier went to stderr. Line
    // buffering lets the warnings appear during the long run even when the output is piped.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    for (program& p : programs) {
        p.session = run_session(p.path, directory, {}, &p.peaks);
        // An incomplete session only warns; its figures still enter the table.
        if (!p.session.complete)
            std::printf("warning: %s's session did not show every key\n", p.name.c_str());
    }
    std::string valgrind = find_in_path("valgrind");
    if (!valgrind.empty())
        for (program& p : programs)
            p.instructions = session_instructions(p.path, directory, valgrind, &p.keys);
    // A storm takes the editor a few milliseconds, so that one hiccup of a shared machine shows:
    // the median of a few, taken in turns.
    const int storm = 20000;
    // The rounds are the outer loop, so a slow spell of the machine falls on neighbouring runs of
    // different programs and not on all five of one.
    for (int i = 0; i < 5; ++i)
        for (program& p : programs)
            p.rates.push_back(throughput(p.path, directory, storm, &p.peaks));
    for (program& p : programs) p.idle = idle(p.path, directory, 5, &p.peaks);
    // The first screen: the median of 11 runs of each, in turns.
    std::vector<std::string> paths;
    // Kept in the order of programs, because the results are matched to them by index below.
    for (const program& p : programs) paths.push_back(p.path);
    const int start_runs = 11;
    std::vector<double> fresh = first_screen_ms(paths, directory, true, start_runs);
    std::vector<double> existing = first_screen_ms(paths, directory, false, start_runs);
    for (std::size_t i = 0; i < programs.size(); ++i) {
        // A result list that is too short leaves -1, shown as a dash.
        programs[i].start_fresh = i < fresh.size() ? fresh[i] : -1;
        programs[i].start = i < existing.size() ? existing[i] : -1;
    }
    for (program& p : programs)
        p.start_without_da1 =
            start_ms(p.path, directory, 5, &p.peaks, PtyProgram::answers::no_device_attributes);
    std::vector<opening_time> openings = window_openings(wall, nominal, directory);
    // Nothing below starts a program or reads the directory.
    remove_directory(directory);

    // The bound of the screens the bench checked zokedit's session against and of the session's
    // work besides them (sessions.h), for every program: the peers show the same field and
    // status lines (and may paint the rest of the screen).
    const double bound = static_cast<double>(programs[0].session.bound);
    // Each entry gives the label, the figure, whether more is better, the target and the decimals.
    // The run counts and the idle time in the labels are plain text and must be changed along with
    // the calls above.
    const line lines[] = {
        {"instructions, whole session",
         [](const program& p) { return static_cast<double>(p.instructions); },
         false,
         {target::at_most, 0.3},
         0},
        {"instructions per key",
         [](const program& p) {
             // Both checks are needed: no keys would divide by zero, and an unmeasured -1 over
             // many keys would no longer be the plain marker.
             return p.keys > 0 && p.instructions >= 0 ? static_cast<double>(p.instructions) / p.keys
                                                      : -1;
         },
         false,
         {target::none, 0},
         0},
        {"bytes: start",
         [](const program& p) { return double(p.session.start); },
         false,
         {target::none, 0},
         0},
        {"bytes: start, its bound",
         [&programs](const program& p) {
             // Recognises zokedit by the address of its record, which works because print_line
             // passes references to the elements of programs itself; a copy would be taken for a
             // peer.
             return &p == &programs[0] ? double(p.session.start_bound) : -1;
         },
         false,
         {target::none, 0},
         0},
        {"bytes per arrow key",
         [](const program& p) { return per(p.session.arrow, p.session.arrows); },
         false,
         {target::none, 0},
         1},
        {"bytes per Enter",
         [](const program& p) { return per(p.session.enter, p.session.enters); },
         false,
         {target::none, 0},
         1},
        {"bytes per board switch (F3, digit)",
         [](const program& p) { return per(p.session.board_switch, p.session.switches); },
         false,
         {target::none, 0},
         1},
        {"bytes: exit",
         [](const program& p) { return double(p.session.exit); },
         false,
         {target::none, 0},
         0},
        {"bytes: exit, its bound",
         [&programs](const program& p) {
             return &p == &programs[0] ? double(p.session.exit_bound) : -1;
         },
         false,
         {target::none, 0},
         0},
        {"bytes: whole session",
         [](const program& p) { return double(p.session.total); },
         false,
         {target::below, 1},
         0},
        {"bytes: bound of zokedit's session",
         [bound, &programs](const program& p) { return &p == &programs[0] ? bound : -1; },
         false,
         {target::none, 0},
         0},
        {"bytes: whole session / that bound",
         [bound](const program& p) { return bound > 0 ? p.session.total / bound : -1; },
         false,
         {target::own_at_most, 1.02},
         3},
        {"throughput, keys/s (median of 5)",
         [](const program& p) { return median(p.rates); },
         true,
         {target::at_least, 10},
         0},
        {"idle 5 s: CPU ticks",
         [](const program& p) { return double(p.idle.ticks); },
         false,
         {target::zero, 0},
         0},
        {"idle 5 s: wake-ups",
         [](const program& p) { return double(p.idle.wakeups); },
         false,
         {target::zero, 0},
         0},
        {"first screen, fresh directory, ms",
         [](const program& p) { return p.start_fresh; },
         false,
         {target::at_most, 1},
         2},
        {"first screen, existing file, ms",
         [](const program& p) { return p.start; },
         false,
         {target::at_most, 1},
         2},
        {"start, no DA1 answer, ms (median of 5)",
         [](const program& p) { return p.start_without_da1; },
         false,
         {target::none, 0},
         2},
        {"start, no DA1 answer / every answer",
         [](const program& p) {
             // The start on a fully answering terminal is the divisor: 6 ms against 4 ms gives
             // 1.5, within the target of 2.
             return p.start > 0 && p.start_without_da1 >= 0 ? p.start_without_da1 / p.start : -1;
         },
         false,
         {target::own_at_most, 2},
         3},
        {"peak resident, KB (VmHWM, median)", peak_median, false, {target::below, 1}, 0},
    };
    print_heading("80x25 pty, TERM=xterm-256color", programs);
    if (valgrind.empty()) std::printf("(valgrind not found: no instruction counts)\n");
    for (const line& l : lines) print_line(l, programs);
    // The counts in the footer are those of zokedit's session and stand for the other programs
    // too.
    const session_bytes& ours = programs[0].session;
    std::printf(
        "session: %ld keys (%d arrows, %d Enter, %d board switches, Alt-X); throughput: %d keys, "
        "0 where the final screen was not the model's (keys misread in the flood); peak "
        "resident: median of %zu runs each\n",
        ours.keys, ours.arrows, ours.enters, ours.switches, storm, programs[0].peaks.size());
    std::printf("idle: zokedit with the mouse's reports %s (button-event tracking, SGR form)\n",
                programs[0].idle.mouse_on ? "on" : "off");
    std::printf(
        "bound: the screens seen, the questions asked at start, the mouse's modes on and "
        "off, the cursor's style; first screen: median of %d runs each, in turns\n",
        start_runs);

    // This second table has no peers: an opening's time on the terminal is set against the sum of
    // its nominal waits.
    std::printf("\n%-*s %14s %14s %8s %9s\n", name_width, "window openings, 80x25 window",
                "wall ms", "nominal ms", "ratio", "target");
    for (const opening_time& o : openings) {
        std::printf("%-*s %14.1f %14.1f", name_width, o.name.c_str(), o.wall_ms, o.nominal_ms);
        // The nominal time takes the best peer's place here and in the verdict: 302 ms over 300 ms
        // prints 1.007x and meets 1.01.
        print_ratio(o.wall_ms, o.nominal_ms);
        std::printf("%s\n", verdict({target::at_most, 1.01}, o.wall_ms, o.nominal_ms).c_str());
    }
    return 0;
}
