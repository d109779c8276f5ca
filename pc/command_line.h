// The command line of a program on Linux and Windows: --help, --version, and for the editor the
// directory of the game's files (pc/command_line.cpp). The fronts whose programs take none, DOS
// (as the original did: the command tail is never read) and the web page (which starts main with
// none), are built with ZOKEDIT_NO_COMMAND_LINE: there every program goes on at once, by the
// inline answer below, so that the text of a program's help is not even linked in.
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
#ifdef ZOKEDIT_NO_COMMAND_LINE
inline int pc_command_line(int, char**, const program_about&) { return pc_command_line_go_on; }
#else
int pc_command_line(int argc, char** argv, const program_about& about);
#endif
