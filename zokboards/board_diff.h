// The differences between two files of the same layout, in the text form's notation: one line
// for each head byte and each cell that differs.
#pragma once

#include <string>

#include "zokboards/boards_in_file.h"

// Two sets (working or pack files) or two board files compare; a set and a board file do not.
bool comparable(const boards_in_file& a, const boards_in_file& b);

// The lines "head byte 3: "K" -> "Q"" and "board 3 column 4 row 17: . -> #", in file order;
// returns how many there are.
int diff_boards(const boards_in_file& a, const boards_in_file& b, std::string* out);

// The numbers of the boards in which two sets differ.
std::string differing_boards(const boards_in_file& a, const boards_in_file& b);
