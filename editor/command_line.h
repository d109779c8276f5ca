// The editor's command line (editor/command_line.cpp): on Linux the usual options and the
// directory of the game's files; ZOKEDIT.COM and the page take none (pc/command_line.h).
#pragma once

// pc_command_line_go_on (-1) to edit, or the exit status to end with at once.
int editor_command_line(int argc, char** argv);
