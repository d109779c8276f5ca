// What the toolkit's and the editor's screen operations cost, on the in-memory front.
#include <benchmark/benchmark.h>

#include "console/console.h"
#include "editor/boards.h"
#include "editor/edit_loop.h"
#include "pc/fake/fake_pc.h"

namespace {

void power_on() {
    fake_pc::reset();
    select_video_segment();
}

void BM_put_cell(benchmark::State& state) {
    power_on();
    i16 x = 0;
    for (auto _ : state) {
        put_cell(x, 12, 'A', 0x1F);
        x = static_cast<i16>((x + 1) % 80);
    }
}
BENCHMARK(BM_put_cell);

// The editor's two status lines, as printed after every key.
void BM_status_lines(benchmark::State& state) {
    power_on();
    for (auto _ : state) {
        printf_at(10, 22, 31, "X:%2d(%2d) Y:%2d(%2d)", 15, 4, 9, 7);
        printf_at(11, 23, 31, "EDIT FILE NO. %2d", 3);
    }
}
BENCHMARK(BM_status_lines);

void BM_draw_current_board(benchmark::State& state) {
    power_on();
    for (int i = 0; i < 200; i += 3) board_store.boards[0][i] = 1;
    for (auto _ : state) draw_current_board();
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_draw_current_board);

void BM_fill_screen(benchmark::State& state) {
    power_on();
    for (auto _ : state) fill_row(0, 0, 0xB1, 0x1F, 2000);
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_fill_screen);

void BM_save_restore_screen(benchmark::State& state) {
    power_on();
    static u8 buffer[4000];
    for (auto _ : state) {
        save_rect(0, 0, 79, 24, buffer);
        restore_rect(0, 0, 79, 24, buffer);
    }
}
BENCHMARK(BM_save_restore_screen);

void BM_open_shadow_window(benchmark::State& state) {
    power_on();
    for (auto _ : state) open_shadow_window(3, 10, 5, 69, 19, 0x1F);
}
BENCHMARK(BM_open_shadow_window);

// The drawing of a whole animation; the waits themselves take no time on this front.
void BM_explode_window(benchmark::State& state) {
    power_on();
    for (auto _ : state) explode_window(0, 0, 0, 79, 24, 0x1F);
}
BENCHMARK(BM_explode_window);

}  // namespace
