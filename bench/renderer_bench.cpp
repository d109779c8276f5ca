// What a present costs: the time to work out the bytes, and how many bytes go to the terminal.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "pc/terminal/screen/renderer.h"

namespace {

// The screen as the terminal host hands it over: with the spans of each row written since the
// last present, cleared after each present.
struct fixture {
    std::uint8_t page[4000];
    bool written[2000];
    std::uint8_t changed_from[25], changed_to[25];
    renderer::screen scr;
    renderer::terminal term;
    terminal_capabilities::capabilities caps;

    explicit fixture(terminal_capabilities::colour_mode colours) {
        for (int i = 0; i < 4000; i += 2) {
            page[i] = ' ';
            page[i + 1] = 7;
        }
        std::memset(written, 0, sizeof written);
        clear_changes();
        scr = {page, written, 0, 0, 6, 7, false, changed_from, changed_to};
        renderer::start(&term, true, 0, 0);
        caps = {colours, false, 80, 25};
    }

    void clear_changes() {
        std::memset(changed_from, 80, sizeof changed_from);
        std::memset(changed_to, 0, sizeof changed_to);
    }

    void put(int x, int y, std::uint8_t ch, std::uint8_t attr) {
        page[(y * 80 + x) * 2] = ch;
        page[(y * 80 + x) * 2 + 1] = attr;
        written[y * 80 + x] = true;
        if (x < changed_from[y]) changed_from[y] = static_cast<std::uint8_t>(x);
        if (x >= changed_to[y]) changed_to[y] = static_cast<std::uint8_t>(x + 1);
    }

    // What one present sends, into a buffer kept from one present to the next.
    std::size_t present() {
        out.clear();
        renderer::present(scr, &term, caps, &out);
        clear_changes();
        return out.size();
    }
    std::string out;
};

// Every cell changes, in a new colour each row: the worst case, a full repaint.
void BM_present_full_screen(benchmark::State& state) {
    fixture f(static_cast<terminal_capabilities::colour_mode>(state.range(0)));
    std::size_t bytes = 0;
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (int y = 0; y < 25; ++y)
            for (int x = 0; x < 80; ++x)
                f.put(x, y, static_cast<std::uint8_t>(0xB0 + (round + x) % 3),
                      static_cast<std::uint8_t>((y + round) & 0x7F));
        bytes = f.present();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_present_full_screen)->Arg(0)->Arg(1)->Arg(2);

// The editor's usual present: one toggled cell and the two status lines.
void BM_present_one_key(benchmark::State& state) {
    fixture f(terminal_capabilities::colour_mode::ansi16);
    for (int y = 2; y < 22; ++y)
        for (int x = 11; x < 21; ++x) f.put(x, y, ' ', 31);
    f.present();
    std::size_t bytes = 0;
    int round = 0;
    for (auto _ : state) {
        ++round;
        f.put(11 + round % 10, 2 + round % 20, (round & 1) ? 177 : ' ', 31);
        const char* status = (round & 1) ? "X:12( 1) Y: 3( 1)" : "X:13( 2) Y: 3( 1)";
        for (int i = 0; status[i] != 0; ++i) f.put(10 + i, 22, status[i], 31);
        f.scr.cursor_x = 11 + round % 10;
        f.scr.cursor_y = 2 + round % 20;
        bytes = f.present();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_present_one_key);

// Nothing changed: what a present costs when the program only waits.
void BM_present_nothing(benchmark::State& state) {
    fixture f(terminal_capabilities::colour_mode::ansi16);
    for (int i = 0; i < 2000; ++i) f.put(i % 80, i / 80, ' ', 7);
    f.present();
    for (auto _ : state) benchmark::DoNotOptimize(f.present());
}
BENCHMARK(BM_present_nothing);

}  // namespace
