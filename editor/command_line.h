// The editor's command line: on Linux the usual options and the directory of the game's files
// (editor/command_line.cpp); ZOKEDIT.COM takes none, as the DOS original
// (editor/no_command_line.cpp).
#pragma once

// pc_command_line_go_on (-1) to edit, or the exit status to end with at once.
int editor_command_line(int argc, char** argv);
