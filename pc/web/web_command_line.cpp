// The page's programs have no command line (the page starts main with none): each goes on at
// once, as a DOS program does that takes none.
#include "pc/command_line.h"

int pc_command_line(int, char**, const program_about&) { return pc_command_line_go_on; }
