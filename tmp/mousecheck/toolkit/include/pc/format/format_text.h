// SPDX-License-Identifier: MIT
// The one formatter behind printf_at on every front (DOS, the terminal, the fake PC, the web): the
// same call gives the same cells everywhere. vsnprintf's rules for every integer conversion,
// d i u o x X c s p %, with every flag (- + space # 0), width and precision (either as *), and
// every length (hh h l ll j z t). What it does not format, floating point (f F e E g G a A) and
// %n, it prints as the conversion's own text and passes over its argument by its type (a double,
// a long double with L, a pointer for %n, which stores nothing), so that the conversions after it
// still take theirs; %lc and %ls (wide characters) likewise. Plain C++ with no library under it,
// so that it builds freestanding for DOS and is tested on Linux against the host's snprintf.
#pragma once

#include <cstdarg>
#include <cstddef>

// As vsnprintf: writes at most size - 1 characters and a terminating zero (nothing when size is
// 0) and answers how many characters the whole output has.
int format_text(char* buffer, std::size_t size, const char* format, va_list args);
