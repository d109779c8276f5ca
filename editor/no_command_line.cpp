// ZOKEDIT.COM takes no command line, as the DOS original: the command tail is never read, and
// the start-up hands main no arguments to look at.
#include "editor/command_line.h"

int editor_command_line(int, char**) { return -1; }
