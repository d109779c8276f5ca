// Between the programs' char strings and Win32's wide ones, and Win32's errors in errno's words,
// so that the layers above see names and failure reasons as they do on Linux.
#pragma once

#include <windows.h>

#include <string>

namespace win32_text {

// A name as the C runtime hands it over (argv, in the ANSI code page) in UTF-16; empty when it
// cannot be read as such.
std::wstring from_program(const char* name);

// Between UTF-16 and UTF-8, for names compared and built inside the file layer.
std::string to_utf8(const std::wstring& text);
std::wstring from_utf8(const std::string& text);

// The errno value that says what a Win32 error code says (EIO for those it has no word for).
int errno_of(DWORD error);

}  // namespace win32_text
