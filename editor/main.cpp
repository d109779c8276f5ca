// The board editor's entry: one editing session on the text screen.
#include "console/console.h"
#include "editor/boards.h"
#include "editor/command_line.h"
#include "editor/edit_loop.h"

int main(int argc, char** argv) {
    int status = editor_command_line(argc, argv);
    if (status >= 0) return status;
    select_video_segment();
    clear_boards();
    edit_boards();
    return 0;
}
