// The link form of a working file: "#b=", the form's version '1', then base64url (no padding) of
// the file's 2050 bytes compressed as raw deflate. The web page opens such a link and gives one
// of its stored working file; a pack file's bytes make a link the same way. The form is described
// in the manual page, zokboards(5).
#pragma once

#include <string>

#include "zokboards/boards_in_file.h"

// The fragment of a working or pack file's link, "#b=1...".
std::string boards_to_link(const boards_in_file& boards);

// Whether a text is meant as a link rather than as the text form: it starts (after blanks) with
// "#b=", or with "http://" or "https://".
bool looks_like_link(const std::string& text);

// Reads a link or its fragment back as a working file, blanks around it allowed; false with what
// is wrong with it. Inflating stops past 2050 bytes, so that a small link cannot fill the memory.
// out is only written on success.
bool link_to_boards(const std::string& text, boards_in_file* out, std::string* why);
