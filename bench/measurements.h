// The whole-program measurements of one program (the editor or its ncurses peer), each from a
// fresh start on a pseudo-terminal in a scratch directory holding a blank working file.
#pragma once

#include <string>
#include <vector>

#include "bench/pty_program.h"

struct session_bytes {
    long start = 0, exit = 0, total = 0;
    long arrow = 0, enter = 0, board_switch = 0;  // sums, divided by the counts below
    int arrows = 0, enters = 0, switches = 0;
    long keys = 0;
    // The realistic lower bound (byte_bound.h) on the bytes of the screens seen and the session's
    // work besides them: of the whole session, up to the first screen, and of the exit.
    long bound = 0, start_bound = 0, exit_bound = 0;
    long peak_resident_kb = 0;
    bool complete = false;  // every key's effect was seen on the screen
};

// Every run below adds the peak resident size (VmHWM) it saw while editing, just before Alt-X,
// to peaks when that is not null: one run's figure moves by a few hundred KB from run to run
// (where the pages of the shared libraries happen to lie), the median of all of them less.

// The editing session, key by key with a quiet wait after each; under valgrind when prefix is
// not empty (the valgrind command line that goes before the program).
session_bytes run_session(const std::string& program, const std::string& directory,
                          const std::vector<std::string>& prefix, std::vector<long>* peaks);

// The instructions that callgrind counted for the whole process of a session; -1 without one.
long long session_instructions(const std::string& program, const std::string& directory,
                               const std::string& valgrind, long* keys);

// Keys per second for count keys typed as fast as the terminal takes them, until the last one
// shows; 0 when the final screen is not the expected one (a program that splits a key's
// sequence at the end of a read and takes its Esc for a key of its own loses keys in a flood).
double throughput(const std::string& program, const std::string& directory, int count,
                  std::vector<long>* peaks);

struct idle_counts {
    long ticks = -1, wakeups = -1;
    bool mouse_on = false;  // the mouse's reports were on meanwhile
};
// CPU ticks and wake-ups while the program waits for a key (or the mouse) for seconds.
idle_counts idle(const std::string& program, const std::string& directory, int seconds,
                 std::vector<long>* peaks);

// Milliseconds from exec to the first complete screen, the median of runs, on a terminal that
// answers as given.
double start_ms(const std::string& program, const std::string& directory, int runs,
                std::vector<long>* peaks, PtyProgram::answers given = PtyProgram::answers::every);

// Milliseconds from exec to the first complete screen of each program, the median of runs taken
// in turns (a run of each program, then the next round), so that a drift of the machine's speed
// falls on all of them alike: in directory, with its working file, or when fresh, each run in a
// new empty directory of its own (where the editor makes the working file).
std::vector<double> first_screen_ms(const std::vector<std::string>& programs,
                                    const std::string& directory, bool fresh, int runs);

// The middle one of the figures (the mean of the two middle ones for an even count); -1 for none.
double median(std::vector<double> figures);

struct opening_time {
    std::string name;
    double nominal_ms = 0, wall_ms = 0;
};
// The window openings' wall times on the terminal, beside the fake front's sum of waits.
std::vector<opening_time> window_openings(const std::string& wall_program,
                                          const std::string& nominal_program,
                                          const std::string& directory);

// A fresh directory under the system's temporary directory, with a blank working file.
std::string scratch_directory();
void remove_directory(const std::string& directory);
