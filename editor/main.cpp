// The board editor's entry: one editing session on the text screen.
#include "console/console.h"
#include "editor/boards.h"
#include "editor/edit_loop.h"

int main() {
    select_video_segment();
    clear_boards();
    edit_boards();
    return 0;
}
