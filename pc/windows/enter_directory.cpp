// The directory of the command line on Windows: one the program may list and make current.
#include "pc/enter_directory.h"

#include <windows.h>

#include <cerrno>
#include <string>

#include "pc/windows/win32_text.h"

int pc_enter_directory(const char* directory) {
    std::wstring name = win32_text::from_program(directory);
    if (name.empty()) return ENOENT;
    DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return win32_text::errno_of(GetLastError());
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return ENOTDIR;
    // Windows makes a directory current that may not be listed: the files there could not be
    // found, so that is refused here as on Linux.
    WIN32_FIND_DATAW entry;
    HANDLE listing = FindFirstFileW((name + L"\\*").c_str(), &entry);
    if (listing == INVALID_HANDLE_VALUE) return win32_text::errno_of(GetLastError());
    FindClose(listing);
    if (!SetCurrentDirectoryW(name.c_str())) return win32_text::errno_of(GetLastError());
    return 0;
}
