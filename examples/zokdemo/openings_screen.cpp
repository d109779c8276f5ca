// Screen 2: the fourteen window openings, each played when its letter is typed, on a stage whose
// desktop is saved once and put back before every play.
#include "console/key_codes.h"
#include "examples/zokdemo/tour.h"

typedef void (*opening)(i16 style, i16 left, i16 top, i16 right, i16 bottom, i16 attr);

struct named_opening {
    opening open;
    const char* name;
};

static const named_opening openings[] = {
    {explode_window, "explode_window"},
    {explode_shadow_window, "explode_shadow_window"},
    {unfold_window_horizontal, "unfold_window_horizontal"},
    {unfold_shadow_window_horizontal, "unfold_shadow_window_horizontal"},
    {unfold_window_vertical, "unfold_window_vertical"},
    {unfold_shadow_window_vertical, "unfold_shadow_window_vertical"},
    {sweep_window_right, "sweep_window_right"},
    {sweep_shadow_window_right, "sweep_shadow_window_right"},
    {sweep_window_left, "sweep_window_left"},
    {sweep_shadow_window_left, "sweep_shadow_window_left"},
    {sweep_window_down, "sweep_window_down"},
    {sweep_shadow_window_down, "sweep_shadow_window_down"},
    {sweep_window_up, "sweep_window_up"},
    {sweep_shadow_window_up, "sweep_shadow_window_up"},
};
static const i16 opening_count = sizeof openings / sizeof openings[0];

// The stage: where the windows open, with room for a shadow below and to the right. The window's
// inside (33 cells) holds the longest name (31) with a blank on either side.
static const i16 stage_left = 40, stage_top = 2, stage_right = 79, stage_bottom = 22;
static const i16 window_left = 42, window_top = 5, window_right = 76, window_bottom = 18;
static u8 stage_cells[(stage_right - stage_left + 1) * (stage_bottom - stage_top + 1) * 2];

// Each play in another frame style and colour, so that a replay shows something new.
static const i16 styles[] = {3, 0, 1, 2, 13, 4, 5};
static const i16 colours[] = {0x1F, 0x2F, 0x4F, 0x5F, 0x3F, 0x6F, 0x71};

static void draw_menu() {
    open_shadow_window(0, 1, 2, 38, 19, 0x70);
    print_at(3, 2, " window openings ", 0x70);
    for (i16 i = 0; i < opening_count; ++i)
        printf_at(3, 4 + i, 0x70, "%c  %s", 'a' + i, openings[i].name);
}

static void play(i16 index, i16 turn) {
    restore_rect(stage_left, stage_top, stage_right, stage_bottom, stage_cells);
    i16 style = styles[turn % 7];
    i16 attr = colours[turn % 7];
    openings[index].open(style, window_left, window_top, window_right, window_bottom, attr);
    set_text_align(2);
    print_at((window_left + window_right) / 2 + 1, window_top + 6, openings[index].name, attr);
    printf_at((window_left + window_right) / 2 + 1, window_top + 8, attr, "style %d", style);
    set_text_align(1);
}

bool openings_screen() {
    begin_screen(2, "Window openings",
                 "a-n: play that opening    Enter: next screen    Esc or Alt-X: leave");
    draw_menu();
    save_rect(stage_left, stage_top, stage_right, stage_bottom, stage_cells);
    for (i16 turn = 0;; ++turn) {
        u16 key = read_key();
        if (is_leave_key(key)) return false;
        if (key == key_enter) return true;
        if (key >= 'A' && key <= 'Z') key = key - 'A' + 'a';
        if (key >= 'a' && key < 'a' + opening_count) play(key - 'a', turn);
    }
}
