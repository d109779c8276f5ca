// What the editor's web page reads of the running editor: the ten boards in memory, which the
// page holds against the working file the editor last read or wrote, so that closing the page
// or opening files asks first when edits would be lost. Linked into the web build alone.
#include "editor/boards.h"

extern "C" __attribute__((used, visibility("default"))) const u8* zokedit_boards() {
    return &board_store.boards[0][0];
}
