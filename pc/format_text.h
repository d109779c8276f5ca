// The toolkit's formatter: vsnprintf for the conversions the toolkit documents (d i u x X c s %,
// the flags - + space # 0, width and precision, * for either, and the h, hh and l sizes). Plain
// C++ with no library under it, so that the DOS runtime takes it as its vsnprintf, and on Linux
// printf_at needs none of the C library's printf, whose locale-aware machinery would be paged
// in for a status line. Tested against the host's snprintf.
#pragma once

#include <cstdarg>
#include <cstddef>

// As vsnprintf: writes at most size - 1 characters and a terminating zero (nothing when size is
// 0) and answers how many characters the whole output has.
int format_text(char* buffer, std::size_t size, const char* format, va_list args);
