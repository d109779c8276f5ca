// The editing screen: a board as a field of cells, the editing position, two status lines, and
// the function keys bound to the board file operations.
#pragma once

void edit_boards();
void draw_current_board();
void draw_scratch_board();
