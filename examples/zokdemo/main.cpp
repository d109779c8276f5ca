// zokdemo: a tour of the console toolkit on the real terminal, one screen per area, moving on
// with a key; Esc or Alt-X leaves. The screen is cleared on the way out (in the PC's normal
// attribute, which the terminal shows in its own colours), so that the shell's prompt comes back
// on a clean screen, as after a DOS program that cleans up.
#include "examples/zokdemo/tour.h"
#include "pc/command_line.h"

typedef bool (*tour_screen)();

static const tour_screen screens[tour_screens] = {frames_screen, openings_screen, form_screen,
                                                  clock_screen, keys_screen};

int main(int argc, char** argv) {
    static const program_about about = {
        "zokdemo", ZOKEDIT_VERSION,
        "A tour of the console toolkit, one screen per area; any key moves on, Esc or\n"
        "Alt-X leaves; see zokdemo(1).",
        false};
    int status = pc_command_line(argc, argv, about);
    if (status != pc_command_line_go_on) return status;
    select_video_segment();
    for (i16 i = 0; i < tour_screens && screens[i](); ++i) {
    }
    clear_screen();
    show_cursor();
    return 0;
}
