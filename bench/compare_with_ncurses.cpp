// `make bench`'s table: the editor beside its ncurses peer on the same sessions, in one run, with
// the ratio and the target of each line. Usage: compare_with_ncurses ZOKEDIT PEER WALL NOMINAL,
// the last two the window-openings programs on the terminal and on the fake front.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/measurements.h"

namespace {

// The PATH entries are tried from left to right and the first one that holds an executable of this
// name wins; an empty string means that none does, which main takes as the sign to leave out the
// instruction counts. Without PATH in the environment the search covers /usr/bin and /bin.
std::string find_in_path(const char* name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
    std::size_t from = 0;
    for (;;) {
        // On the last entry find gives npos, so to - from is a huge count, which substr cuts at
        // the end of the string. The npos test stands after the access test so that this last
        // entry is tried too.
        std::size_t to = dirs.find(':', from);
        std::string candidate = dirs.substr(from, to - from) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        if (to == std::string::npos) return "";
        from = to + 1;
    }
}

// What a line asks of the ratio zokedit / ncurses.
struct target {
    // value counts for at_most and at_least alone: none gives no verdict, and zero compares
    // zokedit's own figure with 0.
    enum { none, at_most, at_least, zero } kind;
    double value;
};

// A negative figure stands for one that was not measured. It is printed as it is, but the ratio
// stays blank and a ratio target counts as MISSED, so that a failed measurement cannot pass as a
// good one.
void print_row(const char* what, double ours, double theirs, target goal, int decimals = 0) {
    char ratio[16] = "";
    // Three places where a target sits close to 1, so that a miss shows in the figure too.
    if (theirs > 0 && ours >= 0)
        std::snprintf(ratio, sizeof ratio, ours / theirs < 10 ? "%.3fx" : "%.1fx", ours / theirs);
    char wanted[24] = "";
    const char* verdict = "";
    // The 0 avoids a division by zero, yet it would satisfy an at_most target, so the cases below
    // test theirs > 0 again before they trust r.
    double r = theirs > 0 ? ours / theirs : 0;
    switch (goal.kind) {
    case target::none:
        break;
    case target::at_most:
        std::snprintf(wanted, sizeof wanted, "<= %.2fx", goal.value);
        // ours needs its own test: with ours at -1 and theirs at 5000, r is -0.0002, which lies
        // under a limit of 0.3.
        verdict = theirs > 0 && ours >= 0 && r <= goal.value ? "met" : "MISSED";
        break;
    case target::at_least:
        std::snprintf(wanted, sizeof wanted, ">= %.0fx", goal.value);
        // A negative ours needs no test here, since it makes r negative and so below a positive
        // target such as 20.
        verdict = theirs > 0 && r >= goal.value ? "met" : "MISSED";
        break;
    case target::zero:
        std::snprintf(wanted, sizeof wanted, "0");
        verdict = ours == 0 ? "met" : "MISSED";
        break;
    }
    // The columns take 96 characters at their set widths and the verdict up to 6 more; the rest is
    // room for figures wider than 14, and snprintf cuts what would still not fit.
    char line[160];
    std::snprintf(line, sizeof line, "%-46s %14.*f %14.*f %8s %9s %s", what, decimals, ours,
                  decimals, theirs, ratio, wanted, verdict);
    // Lines without a target end where their figures do.
    std::size_t end = std::strlen(line);
    while (end > 0 && line[end - 1] == ' ') line[--end] = 0;
    std::printf("%s\n", line);
}

double median_of(const std::vector<long>& peaks) {
    return median(std::vector<double>(peaks.begin(), peaks.end()));
}

// The -1 for a count of 0 is the mark print_row knows as not measured.
double per(long sum, int count) { return count > 0 ? static_cast<double>(sum) / count : -1; }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s ZOKEDIT NCURSES_PEER OPENINGS_WALL OPENINGS_NOMINAL\n",
                     argv[0]);
        return 2;
    }
    // The programs start in a scratch directory: their names must not depend on this one.
    std::string programs[4];
    for (int i = 0; i < 4; ++i) {
        // Given a null buffer, realpath allocates the result, hence the free once the string has
        // its copy. It also fails for a path that does not exist, so a mistyped argument stops
        // here, before the scratch directory is made.
        char* full = realpath(argv[i + 1], nullptr);
        if (full == nullptr) {
            std::fprintf(stderr, "%s: not found\n", argv[i + 1]);
            return 2;
        }
        programs[i] = full;
        std::free(full);
    }
    const std::string &zokedit = programs[0], &peer = programs[1];
    std::string directory = scratch_directory();
    if (directory.empty()) return 1;
    // Line buffering lets a warning or a row appear at once when the output goes to a pipe or a
    // file. It has to be set before the first output to stdout; the messages above go to stderr.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    // The pty measurements below add to these two, and the row for the resident size takes their
    // medians. The runs under valgrind get no such vector, as valgrind's own memory would count
    // there.
    std::vector<long> our_peaks, their_peaks;
    session_bytes ours = run_session(zokedit, directory, {}, &our_peaks);
    session_bytes theirs = run_session(peer, directory, {}, &their_peaks);
    if (!ours.complete || !theirs.complete)
        std::printf("warning: a session did not show every key (zokedit %s, ncurses %s)\n",
                    ours.complete ? "complete" : "incomplete",
                    theirs.complete ? "complete" : "incomplete");

    std::string valgrind = find_in_path("valgrind");
    long our_keys = 0, their_keys = 0;
    // These stay at -1, and the key counts at 0, when valgrind is not found; both instruction rows
    // then carry -1.
    long long our_instructions = -1, their_instructions = -1;
    if (!valgrind.empty()) {
        our_instructions = session_instructions(zokedit, directory, valgrind, &our_keys);
        their_instructions = session_instructions(peer, directory, valgrind, &their_keys);
    }
    const int storm = 20000;
    // A storm takes the editor a few milliseconds, so that one hiccup of a shared machine shows:
    // the median of a few, taken in turns.
    std::vector<double> our_rates, their_rates;
    // With rates of 900, 905, 120, 910 and 902, the median is 902, where a mean would drop to
    // about 747.
    for (int i = 0; i < 5; ++i) {
        our_rates.push_back(throughput(zokedit, directory, storm, &our_peaks));
        their_rates.push_back(throughput(peer, directory, storm, &their_peaks));
    }
    double our_rate = median(our_rates), their_rate = median(their_rates);
    // The 5 is a length in seconds here, but a number of starts in start_ms below; the row labels
    // repeat both, so they change together.
    idle_counts our_idle = idle(zokedit, directory, 5, &our_peaks);
    idle_counts their_idle = idle(peer, directory, 5, &their_peaks);
    double our_start = start_ms(zokedit, directory, 5, &our_peaks);
    double their_start = start_ms(peer, directory, 5, &their_peaks);
    std::vector<opening_time> openings = window_openings(programs[2], programs[3], directory);
    // This waits until the last measurement is done, since each of them is handed the directory.
    remove_directory(directory);

    std::printf("\n%-46s %14s %14s %8s %9s\n", "80x25 pty, TERM=xterm-256color", "zokedit",
                "ncurses", "ratio", "target");
    if (valgrind.empty()) std::printf("(valgrind not found: no instruction counts)\n");
    print_row("instructions, whole session", static_cast<double>(our_instructions),
              static_cast<double>(their_instructions), {target::at_most, 0.3});
    print_row("instructions per key",
              our_keys > 0 ? static_cast<double>(our_instructions) / our_keys : -1,
              their_keys > 0 ? static_cast<double>(their_instructions) / their_keys : -1,
              {target::none, 0});
    print_row("bytes: start", ours.start, theirs.start, {target::none, 0});
    print_row("bytes per arrow key", per(ours.arrow, ours.arrows), per(theirs.arrow, theirs.arrows),
              {target::none, 0}, 1);
    print_row("bytes per Enter", per(ours.enter, ours.enters), per(theirs.enter, theirs.enters),
              {target::none, 0}, 1);
    print_row("bytes per board switch (F3, digit)", per(ours.board_switch, ours.switches),
              per(theirs.board_switch, theirs.switches), {target::none, 0}, 1);
    print_row("bytes: exit", ours.exit, theirs.exit, {target::none, 0});
    print_row("bytes: whole session", ours.total, theirs.total, {target::at_most, 0.4});
    print_row("throughput, keys/s (20,000 keys, median of 5)", our_rate, their_rate,
              {target::at_least, 20});
    print_row("idle 5 s: CPU ticks", our_idle.ticks, their_idle.ticks, {target::zero, 0});
    print_row("idle 5 s: wake-ups", our_idle.wakeups, their_idle.wakeups, {target::zero, 0});
    print_row("start to first screen, ms (median of 5)", our_start, their_start, {target::none, 0},
              2);
    print_row("peak resident size, KB (VmHWM, median)", median_of(our_peaks),
              median_of(their_peaks), {target::at_most, 0.8});
    std::printf(
        "session: %ld keys (%d arrows, %d Enter, %d board switches, Alt-X); peak resident "
        "size: median of %zu runs each\n",
        ours.keys, ours.arrows, ours.enters, ours.switches, our_peaks.size());
    std::printf("idle: zokedit with the mouse's reports %s (button-event tracking, SGR form)\n",
                our_idle.mouse_on ? "on" : "off");

    std::printf("\n%-46s %14s %14s %8s %9s\n", "window openings, 80x25 window", "wall ms",
                "nominal ms", "ratio", "target");
    // The wall time takes the place of ours and the nominal time that of theirs, so the ratio is
    // wall / nominal: an opening of nominally 500 ms may take up to 505 ms.
    for (const opening_time& o : openings)
        print_row(o.name.c_str(), o.wall_ms, o.nominal_ms, {target::at_most, 1.01}, 1);
    // A MISSED target does not change the exit status; 1 and 2 are kept for a run that could not
    // start.
    return 0;
}
