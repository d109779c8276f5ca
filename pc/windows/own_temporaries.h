// The temporary files of a replacement on Windows, each this program's own: a name no other
// program uses, and two locks on it. While it is written, the open handle: it never shares the
// file with someone who wants it for himself alone, which is how a remover of leftovers opens a
// file. ReplaceFileW takes the file only once no handle is open on it, so from then until the
// rename is over the lock is the program itself: the process id in the name is of a program
// that is running. A temporary file that nobody holds and whose program is gone was left by a
// kill, and the next save of that file removes it.
#pragma once

#include <windows.h>

#include <string>

namespace own_temporaries {

// A new, empty temporary file for the target named base in directory (both as Win32 names),
// open for writing and held; its path in *path. INVALID_HANDLE_VALUE, with GetLastError, when
// none can be made.
HANDLE create(const std::wstring& directory, const std::wstring& base, std::wstring* path);

// Removes every temporary file of the target named base in directory that no program holds.
// Names are compared without regard to case, as the file system finds them.
void remove_abandoned(const std::wstring& directory, const std::wstring& base);

}  // namespace own_temporaries
