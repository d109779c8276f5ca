// zokdemo: a tour of the console toolkit on the real terminal, one screen per area, moving on
// with a key; Esc or Alt-X leaves. The tour's rows are blanked on the way out, so that the shell's
// prompt comes back on a clean screen, as after a DOS program that cleans up.
#include "examples/zokdemo/tour.h"

typedef bool (*tour_screen)();

static const tour_screen screens[tour_screens] = {frames_screen, openings_screen, form_screen,
                                                  clock_screen,  mouse_screen,    keys_screen};

int main() {
    select_video_segment();
    for (i16 i = 0; i < tour_screens && screens[i](); ++i) {
    }
    blank_tour_rows();
    show_cursor();
    return 0;
}
