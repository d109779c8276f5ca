// The temporary files of a replacement, each this program's own: a name no other program uses, and
// a lock held from the file's making until its rename is over. Another program saving the same
// file at the same moment therefore never takes or removes it, and a temporary file that no one
// holds the lock of was left by a program that is gone (killed before its rename), so the next
// save of that file may remove it.
#pragma once

#include <string>

namespace own_temporaries {

// A path in directory that no other program uses, for a temporary file of the target named base
// there: "." and base, then "." and the process id, "-" and six random letters or digits, then
// suffix.
std::string fresh_name(const std::string& directory, const std::string& base, const char* suffix);

// The same with "XXXXXX" for the random part, for mkostemp.
std::string name_pattern(const std::string& directory, const std::string& base);

// Whether name (without directory) has the form fresh_name gives for a target named base, with
// either suffix (none, or ".new").
bool is_temporary_of(const std::string& name, const std::string& base);

// Takes the lock of the open file fd and keeps it on a descriptor of its own (returned, -1 when
// the lock cannot be had), so that fd may be closed, and its errors seen, before the rename.
int hold_lock(int fd);

// Removes every temporary file of the target named base in directory that no program holds the
// lock of.
void remove_abandoned(const std::string& directory, const std::string& base);

}  // namespace own_temporaries
