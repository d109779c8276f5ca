// The names of a replacement's temporary files, the same on every system with real files: "."
// and the target's name, then "." and the process id, "-" and six random letters or digits, and
// a suffix ("" or ".new"). The process id and the random part keep two programs saving the same
// file at once, and two saves of one program, apart.
#pragma once

#include <string>

namespace temporary_names {

constexpr unsigned random_length = 6;

// The name (without directory) for a temporary file of the target named base.
std::string name_of(const std::string& base, unsigned long process, const std::string& random,
                    const char* suffix);

// random_length letters or digits made of as many random bytes.
std::string random_letters(const unsigned char (&bytes)[random_length]);

// Whether name (without directory) has the form name_of gives for the target named base, with
// either suffix; if so, the process id it names in *process.
bool is_temporary_of(const std::string& name, const std::string& base,
                     unsigned long* process = nullptr);

}  // namespace temporary_names
