// The boards of a file as the editor draws them, as a picture: each board a field of cells in
// bright white on blue, a filled cell the shade, its number above it; a set's ten boards five
// side by side in two bands. Drawn in the VGA font and colours.
#pragma once

#include "zokboards/boards_in_file.h"
#include "zokboards/png_image.h"

indexed_image draw_boards(const boards_in_file& boards);
