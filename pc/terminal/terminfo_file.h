// Finds the compiled terminfo entry of a terminal type where the database directories hold one,
// and reads its key strings: the search of term(5), without a library that would read and keep
// the whole entry for the few keys wanted.
#pragma once

#include "pc/terminal/keys/declared_keys.h"

namespace terminfo_file {

// Where the entries are looked for, as the environment names them (nullptr or "" for a variable
// that is not set): $TERMINFO, ~/.terminfo, each directory of $TERMINFO_DIRS, then /etc/terminfo,
// /lib/terminfo and /usr/share/terminfo. Each directory holds an entry under its name's first
// character (x/xterm) or that character in hexadecimal (78/xterm).
struct places {
    const char* terminfo = nullptr;
    const char* home = nullptr;
    const char* terminfo_dirs = nullptr;
};

// The places that the process's environment names.
places from_environment();

// Adds the keys of term's entry to *keys: the first entry found as a regular file is the one,
// and one that is not a compiled entry adds nothing. False when none was found or it was
// damaged; then the built-in tables alone read the keys. A name that could lead out of a
// directory (one with '/', "." or "..") is none.
bool read_keys(const char* term, const places& where, declared_keys::table* keys);

}  // namespace terminfo_file
