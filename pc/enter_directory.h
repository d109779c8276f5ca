// The one part of the programs' command line that each system does its own way: making the
// directory named there the current one.
#pragma once

// 0 once directory is the current directory; otherwise the errno value that says why it could
// not be (ENOTDIR for a name that is no directory), and the current directory is as it was.
int pc_enter_directory(const char* directory);
