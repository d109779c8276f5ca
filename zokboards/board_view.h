// The boards of a file as the editor shows them, filled or empty, as lines of text: a set's ten
// boards five side by side in two bands, a board file's one board, each under its number.
#pragma once

#include <string>

#include "zokboards/boards_in_file.h"

// The two characters a cell is shown with, in the character set of the locale.
struct cell_looks {
    std::string filled, empty;
};
// The editor's shade and a middle dot in a UTF-8 locale; '#' and '.' in any other.
cell_looks looks_of_locale();

// only: the one board to show, or -1 for all the file holds.
std::string show_boards(const boards_in_file& boards, const cell_looks& looks, int only);
