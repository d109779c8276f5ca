// Temporary files that belong to one program, on Windows: unique names, and handles that tell a
// program still at work from one that is gone, since Windows closes a process's handles with it.
#include "pc/windows/own_temporaries.h"

#include <bcrypt.h>

#include "pc/temporary_names.h"
#include "pc/windows/win32_text.h"

namespace own_temporaries {

namespace {

// The random part. Where the system gives no random bytes, the clock and a count still make the
// names of one process differ, and the process id those of two processes.
std::string random_part() {
    unsigned char bytes[temporary_names::random_length];
    if (!BCRYPT_SUCCESS(
            BCryptGenRandom(nullptr, bytes, sizeof bytes, BCRYPT_USE_SYSTEM_PREFERRED_RNG))) {
        static unsigned count = 0;
        unsigned long long mix = GetTickCount64() * 2654435761u + ++count;
        for (unsigned char& b : bytes) {
            b = static_cast<unsigned char>(mix);
            mix = mix * 6364136223846793005u + 1442695040888963407u;
        }
    }
    return temporary_names::random_letters(bytes);
}

// The name in capitals, so that names that differ only in case compare equal.
std::string folded(const std::wstring& name) {
    std::wstring upper = name;
    if (!upper.empty()) {
        LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, name.c_str(),
                      static_cast<int>(name.size()), &upper[0], static_cast<int>(upper.size()),
                      nullptr, nullptr, 0);
    }
    return win32_text::to_utf8(upper);
}

// Whether a process of that id is running now (one that may not be examined is running).
bool is_running(unsigned long process) {
    if (process == 0 || process > 0xFFFFFFFFul) return false;
    HANDLE p = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(process));
    if (p == nullptr) return GetLastError() == ERROR_ACCESS_DENIED;
    bool running = WaitForSingleObject(p, 0) == WAIT_TIMEOUT;
    CloseHandle(p);
    return running;
}

}  // namespace

HANDLE create(const std::wstring& directory, const std::wstring& base, std::wstring* path) {
    const std::string narrow_base = win32_text::to_utf8(base);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name =
            temporary_names::name_of(narrow_base, GetCurrentProcessId(), random_part(), "");
        *path = directory + L"\\" + win32_text::from_utf8(name);
        HANDLE file = CreateFileW(path->c_str(), GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
    }
    return INVALID_HANDLE_VALUE;
}

void remove_abandoned(const std::wstring& directory, const std::wstring& base) {
    WIN32_FIND_DATAW entry;
    HANDLE listing = FindFirstFileW((directory + L"\\." + base + L".*").c_str(), &entry);
    if (listing == INVALID_HANDLE_VALUE) return;
    const std::string wanted = folded(base);
    do {
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) continue;
        unsigned long process = 0;
        if (!temporary_names::is_temporary_of(folded(entry.cFileName), wanted, &process)) continue;
        if (is_running(process)) continue;
        // Opened for this program alone, it is held by no one; closing it removes it. A link is
        // removed itself, never what it leads to.
        HANDLE file = CreateFileW(
            (directory + L"\\" + entry.cFileName).c_str(), DELETE, 0, nullptr, OPEN_EXISTING,
            FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    } while (FindNextFileW(listing, &entry));
    FindClose(listing);
}

}  // namespace own_temporaries
