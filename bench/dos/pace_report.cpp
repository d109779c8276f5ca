// dos-pace PROGRAMS: the measured pace of each window opening in DOSBox against its nominal
// waits. The nominal time is the sum of the waits the opening asks for, counted on the fake
// front; the measured one is what PACE.COM timed by the BIOS tick (and the timer chip's count for
// the last tick's part) in DOSBox, once on the fastest CPU DOSBox gives and once on a slow one
// (3000 cycles a millisecond, about a 286), to show that the waits keep their pace on any CPU.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/dos/pace_openings.h"
#include "console/console.h"
#include "pc/fake/fake_pc.h"

namespace {

namespace fs = std::filesystem;

const double ms_per_tick = 65536.0 * 1000.0 / 1193182.0;  // 54.925 ms
const double units_per_ms = 2 * 1193182.0 / 1000.0;       // mode 3: two units an input clock

unsigned long nominal_ms(int index) {
    fake_pc::reset();
    video_segment = 0;
    select_video_segment();
    run_pace_opening(index);
    return fake_pc::total_delay_ms();
}

// Runs PACE.COM in a scratch directory; the ms per opening, or nothing when the run failed.
std::vector<double> measured_ms(const fs::path& programs, const std::string& cycles, int repeats) {
    fs::path dir = fs::temp_directory_path() / ("zokedit-pace-" + cycles);
    fs::remove_all(dir);
    fs::create_directories(dir / "home");
    fs::copy_file(programs / "PACE.COM", dir / "PACE.COM");
    std::ofstream conf(dir / "pace.conf");
    conf << "[sdl]\noutput=surface\n[dosbox]\nmachine=svga_s3\n[cpu]\ncore=auto\ncycles=" << cycles
         << "\n[mixer]\nnosound=true\n[autoexec]\nmount c \"" << dir.string() << "\"\nc:\nPACE "
         << repeats << "\nexit\n";
    conf.close();
    std::string command = "cd '" + dir.string() + "' && HOME='" + (dir / "home").string() +
                          "' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout -k 5 600 dosbox "
                          "-conf pace.conf -exit </dev/null >dosbox.log 2>&1";
    std::vector<double> ms;
    if (std::system(command.c_str()) != 0) return ms;
    std::ifstream in(dir / "PACE.TXT");
    int index, reps;
    unsigned long ticks, units;
    while (in >> index >> ticks >> units >> reps)
        ms.push_back((ticks * ms_per_tick - units / units_per_ms) / reps);
    fs::remove_all(dir);
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DOS_PROGRAMS_DIR\n", argv[0]);
        return 2;
    }
    const int repeats = 8;
    std::vector<double> fast = measured_ms(argv[1], "max", repeats);
    std::vector<double> slow = measured_ms(argv[1], "fixed 3000", repeats);
    if (fast.size() != static_cast<std::size_t>(pace_opening_count) ||
        slow.size() != static_cast<std::size_t>(pace_opening_count)) {
        std::fprintf(stderr, "DOSBox did not run PACE.COM to its end\n");
        return 1;
    }
    std::printf(
        "window 60 x 19 cells, %d repeats each, timed by the BIOS tick (55 ms) and the "
        "timer chip's count\n",
        repeats);
    std::printf("%-32s %8s %10s %7s %10s %7s %9s\n", "opening", "nominal", "max cpu", "ratio",
                "3000 cyc", "ratio", "target");
    const double most = 1.01;
    for (int i = 0; i < pace_opening_count; ++i) {
        double nominal = static_cast<double>(nominal_ms(i));
        double r_fast = fast[i] / nominal, r_slow = slow[i] / nominal;
        std::printf("%-32s %6.0f ms %7.1f ms %6.3fx %7.1f ms %6.3fx  <= %.2fx %s\n",
                    pace_openings[i].name, nominal, fast[i], r_fast, slow[i], r_slow, most,
                    r_fast <= most && r_slow <= most ? "met" : "MISSED");
    }
    return 0;
}
