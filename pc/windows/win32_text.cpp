// Names and errors between Win32 and the C runtime's words.
#include "pc/windows/win32_text.h"

#include <cerrno>

namespace win32_text {

namespace {

// Gives an empty string both for empty text and for text that cannot be converted, so callers test
// only for empty.
std::wstring to_wide(UINT code_page, const char* text) {
    // Length -1 makes the count include the closing null: "abc" gives n = 4, cut to 3 below. The
    // flag makes invalid bytes fail instead of yielding an altered name.
    int n = MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, text, -1, nullptr, 0);
    if (n <= 0) return std::wstring();
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, text, -1, &out[0], n);
    out.resize(static_cast<std::size_t>(n - 1));
    return out;
}

}  // namespace

std::wstring from_program(const char* name) { return to_wide(CP_ACP, name); }

std::wstring from_utf8(const std::string& text) { return to_wide(CP_UTF8, text.c_str()); }

std::string to_utf8(const std::wstring& text) {
    // With flags 0 an unpaired surrogate becomes U+FFFD rather than an error, unlike the strict
    // to_wide.
    int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    if (n <= 0) return std::string();
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, &out[0], n, nullptr, nullptr);
    out.resize(static_cast<std::size_t>(n - 1));
    return out;
}

int errno_of(DWORD error) {
    switch (error) {
    // Wider than is_missing in files.cpp, which takes only the first two codes: a malformed name
    // gives ENOENT there, yet counts as failed, not missing.
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_PRIVILEGE_NOT_HELD:
        return EACCES;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_TOO_MANY_OPEN_FILES:
        return EMFILE;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return ENOMEM;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    case ERROR_DIRECTORY:
        return ENOTDIR;
    // Even code 0 lands here, so the result is never 0, which pc_enter_directory returns for
    // success.
    default:
        return EIO;
    }
}

}  // namespace win32_text
