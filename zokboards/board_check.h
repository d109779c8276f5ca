// What a file is and what is odd about it: its length, a head other than the editor's, cells
// with values the editor never writes, and a pack file that differs from the board files beside
// it or from the working file (or a working file from the pack beside it).
#pragma once

#include <string>

// The report on one file, line by line; the number of odd things found, or -1 when the file
// could not be read (the report then says why).
int check_file(const std::string& path, std::string* report);
