// The editor's command line: on Linux --help and --version answer without touching a file, and a
// directory argument edits the game's files there; on the fronts without one it goes on at once.
#include "editor/command_line.h"

#include "pc/command_line.h"

int editor_command_line(int argc, char** argv) {
    static const program_about about = {
        "zokedit", ZOKEDIT_VERSION,
        "Edits the ten boards of the game in ZOK.BE2, exports them to ZOK0.BED-ZOK9.BED\n"
        "and builds the pack ZOK.BED, in the game's directory. Alt-X leaves; see\n"
        "zokedit(1).",
        true};
    return pc_command_line(argc, argv, about);
}
