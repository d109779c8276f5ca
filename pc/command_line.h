// The command line of a program on Linux and Windows: --help, --version, and for the editor the
// directory of the game's files. A DOS program takes none, as the original did (nothing here is
// built for DOS), and neither does a page's program, which goes on at once
// (pc/web/web_command_line.cpp).
#pragma once

struct program_about {
    const char* name;      // as the usage names the program
    const char* version;   // printed by --version after the name
    const char* summary;   // what the program does, after the usage in --help
    bool takes_directory;  // [DIRECTORY]: work on the files there, as if started in it
};

// What pc_command_line answers when the program is to go on (in the directory given, if any);
// any other answer is the exit status to end with at once, having touched no file and no
// terminal: 0 after --help or --version, 1 for a directory that cannot be entered, 2 for an
// option or argument not understood (said in one line on standard error).
constexpr int pc_command_line_go_on = -1;
int pc_command_line(int argc, char** argv, const program_about& about);
