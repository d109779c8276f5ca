// The measurements: each starts the program afresh on a pseudo-terminal, types, waits and reads
// the process's counters; none asserts anything, they only report.
#include "bench/measurements.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "bench/byte_bound.h"
#include "bench/pty_program.h"
#include "bench/sessions.h"
#include "tests/support/key_bytes.h"

namespace {

using editor_model::key;
using editor_model::typed_key;
using std::chrono::milliseconds;

// Slow enough for valgrind, which also runs the dynamic loader and the program's start-up.
const milliseconds start_patience(60000);
// The limit for a single key of a session, to settle or, for the leaving key, to end the program.
const milliseconds key_patience(20000);

bool is_arrow(key k) { return k == key::up || k == key::down || k == key::left || k == key::right; }

// The screen as the blank working file shows it, with the editing position at its start.
bool first_screen(const TerminalScreen& screen) { return editor_model::editor().shown_on(screen); }

double ms_between(PtyProgram::Clock::time_point from, PtyProgram::Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

void note_peak(const PtyProgram& run, std::vector<long>* peaks) {
    if (peaks != nullptr) peaks->push_back(run.counters().peak_resident_kb);
}

}  // namespace

// The figures come by value, so sorting leaves the caller's order alone. For 10, 1, 3, 2 the
// sorted middle pair is 2 and 3, which gives 2.5.
double median(std::vector<double> figures) {
    if (figures.empty()) return -1;
    std::sort(figures.begin(), figures.end());
    std::size_t half = figures.size() / 2;
    return figures.size() % 2 == 1 ? figures[half] : (figures[half - 1] + figures[half]) / 2;
}

// An unset or empty TMPDIR falls back to /tmp. An empty string comes back when the directory
// cannot be made, so the caller must test for it.
std::string scratch_directory() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr && *tmp != 0 ? tmp : "/tmp") + "/bench.XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    // mkdtemp writes the chosen name over the X's, so it needs a writable buffer that ends in a
    // zero byte.
    name.push_back(0);
    if (mkdtemp(name.data()) == nullptr) return "";
    std::string directory(name.data());
    // The working file of ten empty boards, as the editor itself creates it on a first start.
    std::string content = "ZOK QUIBAR Version 0.7 -- Program / Pelmarostevin";
    content += '\x1a';
    // Ten boards of 200 zero bytes follow the 49 characters and the 1Ah, 2050 bytes in all. The
    // temporary stream below is closed at the end of its statement, so the file is written out
    // before the path is returned.
    content.append(2000, '\0');
    std::ofstream(directory + "/ZOK.BE2", std::ios::binary) << content;
    return directory;
}

// Meant for a flat directory: rmdir succeeds only once it is empty, and the loop unlinks files
// without descending into subdirectories. A directory that cannot be opened is passed over
// silently.
void remove_directory(const std::string& directory) {
    DIR* dir = opendir(directory.c_str());
    if (dir == nullptr) return;
    while (dirent* entry = readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        unlink((directory + "/" + entry->d_name).c_str());
    }
    closedir(dir);
    rmdir(directory.c_str());
}

session_bytes run_session(const std::string& program, const std::string& directory,
                          const std::vector<std::string>& prefix, std::vector<long>* peaks) {
    session_bytes out;
    std::vector<std::string> argv = prefix;
    argv.push_back(program);
    const milliseconds quiet(prefix.empty() ? 30 : 60);
    PtyProgram run(argv, directory);
    if (!run.wait_for(first_screen, start_patience) || !run.settle(quiet, start_patience))
        return out;
    out.start = static_cast<long>(run.bytes_received());
    ByteBound bound(run.screen().rows(), run.screen().cols());
    bound.add(run.screen());
    const session_work work = editing_session_work();
    out.start_bound = bound.bytes() + byte_bound::start_work_bytes(work);
    editor_model::editor model;
    bool all_seen = true;
    for (const session_phase& phase : editing_session()) {
        for (const typed_key& typed : phase.keys) {
            if (typed.k == key::leave) {
                // The peak while editing, before the program starts to leave.
                out.peak_resident_kb = run.counters().peak_resident_kb;
                if (peaks != nullptr) peaks->push_back(out.peak_resident_kb);
            }
            std::size_t before = run.bytes_received();
            run.type(bytes_of(typed, run.application_cursor_keys()));
            ++out.keys;
            if (typed.k == key::leave) {
                run.wait_exit(key_patience);
                out.exit = static_cast<long>(run.bytes_received() - before);
                continue;
            }
            run.settle(quiet, key_patience);
            bound.add(run.screen());
            model.press(typed);
            long bytes = static_cast<long>(run.bytes_received() - before);
            if (is_arrow(typed.k)) {
                out.arrow += bytes;
                ++out.arrows;
            } else if (typed.k == key::enter) {
                out.enter += bytes;
                ++out.enters;
            } else {
                // F3 and its digit together are one switch.
                out.board_switch += bytes;
                if (typed.k == key::digit) ++out.switches;
            }
            if (typed.k != key::choose_board && !model.shown_on(run.screen())) {
                // The first miss is shown: the numbers after it measure another session.
                if (all_seen)
                    std::fprintf(stderr, "%s: key %d not shown\n%s", program.c_str(),
                                 static_cast<int>(typed.k), run.screen().dump().c_str());
                all_seen = false;
            }
        }
    }
    out.total = static_cast<long>(run.bytes_received());
    out.exit_bound = bound.exit_bytes() + byte_bound::exit_work_bytes(work);
    out.bound = bound.bytes() + byte_bound::start_work_bytes(work) + out.exit_bound;
    out.complete = all_seen && run.exited();
    return out;
}

// Runs the whole session under callgrind and takes the total from the file it writes. The key
// count is stored even when the session is incomplete and -1 is returned, so keys must not be
// null.
long long session_instructions(const std::string& program, const std::string& directory,
                               const std::string& valgrind, long* keys) {
    std::string counts = directory + "/callgrind.out";
    session_bytes session = run_session(
        program, directory, {valgrind, "-q", "--tool=callgrind", "--callgrind-out-file=" + counts},
        nullptr);
    *keys = session.keys;
    if (!session.complete) return -1;
    std::ifstream file(counts);
    std::string line;
    long long total = -1;
    while (std::getline(file, line)) {
        // Either line may carry the total, and the last one found wins. stoll skips the blank
        // after the colon and stops at the first character that is no digit: "totals: 5200" gives
        // 5200.
        if (line.compare(0, 8, "summary:") == 0) total = std::stoll(line.substr(8));
        if (line.compare(0, 7, "totals:") == 0) total = std::stoll(line.substr(7));
    }
    unlink(counts.c_str());
    return total;
}

// Sends all keys in one flood and waits for the final screen alone, as the screens in between may
// never be drawn. A start that fails gives 0, like a wrong final screen.
double throughput(const std::string& program, const std::string& directory, int count,
                  std::vector<long>* peaks) {
    PtyProgram run({program}, directory);
    if (!run.wait_for(first_screen, start_patience) ||
        !run.settle(milliseconds(30), start_patience))
        return 0;
    std::vector<typed_key> keys = key_storm(count);
    editor_model::editor model;
    std::string bytes;
    for (const typed_key& typed : keys) {
        // The bytes and the expected screen are prepared before the clock starts, so that this
        // work is not charged to the program.
        bytes += bytes_of(typed, run.application_cursor_keys());
        model.press(typed);
    }
    auto begin = PtyProgram::Clock::now();
    run.type_fast(bytes);
    // The slowest peer that reads every key right takes a second; one that misread keys in the
    // flood never shows the model's screen.
    bool shown = run.wait_for([&model](const TerminalScreen& s) { return model.shown_on(s); },
                              milliseconds(10000));
    auto end = PtyProgram::Clock::now();
    note_peak(run, peaks);
    // The program is told to leave even when the screen was wrong, and the result is decided after
    // that.
    run.type(key_bytes::alt_x);
    run.wait_exit(milliseconds(5000));
    if (!shown) return 0;
    // For 2000 keys shown after 500 ms this gives 2000 / 0.5 = 4000 keys a second.
    return count / (ms_between(begin, end) / 1000.0);
}

idle_counts idle(const std::string& program, const std::string& directory, int seconds,
                 std::vector<long>* peaks) {
    idle_counts out;
    PtyProgram run({program}, directory);
    // The output must settle before the first counters are read, or work left over from the start
    // would count as idle work. On failure both counts stay at -1.
    if (!run.wait_for(first_screen, start_patience) ||
        !run.settle(milliseconds(100), start_patience))
        return out;
    ProcessCounters before = run.counters();
    run.pump_for(milliseconds(seconds * 1000));
    ProcessCounters after = run.counters();
    // The counters run from the start of the process, so the difference between the two readings
    // is what belongs to the wait.
    out.ticks = after.ticks - before.ticks;
    out.wakeups = after.wakeups - before.wakeups;
    out.mouse_on = run.mouse_reporting();
    note_peak(run, peaks);
    run.type(key_bytes::alt_x);
    run.wait_exit(milliseconds(5000));
    return out;
}

// Each run starts a new process. One run without a first screen makes the whole result -1, rather
// than a median of fewer runs.
double start_ms(const std::string& program, const std::string& directory, int runs,
                std::vector<long>* peaks, PtyProgram::answers given) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        PtyProgram run({program}, directory, given);
        if (!run.wait_for(first_screen, start_patience)) return -1;
        // The clock is read as soon as the screen matches, with no wait for quiet, which would add
        // its own length to the figure.
        times.push_back(ms_between(run.started_at(), PtyProgram::Clock::now()));
        note_peak(run, peaks);
        run.type(key_bytes::alt_x);
        run.wait_exit(milliseconds(5000));
    }
    return median(times);
}

std::vector<double> first_screen_ms(const std::vector<std::string>& programs,
                                    const std::string& directory, bool fresh, int runs) {
    std::vector<std::vector<double>> times(programs.size());
    for (int i = 0; i < runs; ++i) {
        for (std::size_t p = 0; p < programs.size(); ++p) {
            std::string where = directory;
            if (fresh) {
                where = directory + "/fresh.XXXXXX";
                if (mkdtemp(&where[0]) == nullptr) return {};
            }
            {
                PtyProgram run({programs[p]}, where);
                if (run.wait_for(first_screen, start_patience))
                    times[p].push_back(ms_between(run.started_at(), PtyProgram::Clock::now()));
                run.type(key_bytes::alt_x);
                run.wait_exit(milliseconds(5000));
            }
            if (fresh) remove_directory(where);
        }
    }
    std::vector<double> out;
    for (const std::vector<double>& t : times)
        out.push_back(static_cast<int>(t.size()) == runs ? median(t) : -1);
    return out;
}

namespace {

// Reads pairs such as "explode_window 120.5", split at white space, so a name must hold no blanks.
// Reading stops at the first pair that does not parse, and a file that cannot be opened gives an
// empty list.
std::vector<std::pair<std::string, double>> read_timings(const std::string& path) {
    std::vector<std::pair<std::string, double>> out;
    std::ifstream file(path);
    std::string name;
    double ms;
    while (file >> name >> ms) out.emplace_back(name, ms);
    return out;
}

}  // namespace

// Runs two programs that each write their timings to a file, the wall one on a pseudo-terminal and
// the nominal one through the shell, then joins the two lists.
std::vector<opening_time> window_openings(const std::string& wall_program,
                                          const std::string& nominal_program,
                                          const std::string& directory) {
    std::vector<opening_time> out;
    std::string wall_file = directory + "/wall.txt", nominal_file = directory + "/nominal.txt";
    {
        // The inner block ends this object's lifetime before the second program starts.
        PtyProgram run({wall_program, wall_file}, directory);
        run.wait_exit(milliseconds(60000));
    }
    std::string command = "'" + nominal_program + "' '" + nominal_file + "' </dev/null";
    if (std::system(command.c_str()) != 0) return out;
    auto wall = read_timings(wall_file), nominal = read_timings(nominal_file);
    // Timings are joined by position and the name is taken from the wall file, so both programs
    // must write the openings in the same order. The shorter list sets the length.
    for (std::size_t i = 0; i < wall.size() && i < nominal.size(); ++i)
        out.push_back({wall[i].first, nominal[i].second, wall[i].second});
    unlink(wall_file.c_str());
    unlink(nominal_file.c_str());
    return out;
}
