# SPDX-License-Identifier: MIT
# Cross build for DOS: Debian's own g++ and binutils making tiny-model .COM programs. Code for
# 16-bit real mode (-m16, which keeps the 32-bit ABI and adds operand-size prefixes), no
# instruction newer than the 386, freestanding: no C or C++ library, no exceptions, no RTTI,
# no unwind tables, no stack protector. One section per function and per datum, so that the
# link keeps only what the program calls. Bytes count, since ZOKEDIT.COM has 8 KB: the first
# three arguments of a call go in registers (-mregparm=3; every push of a 32-bit argument costs
# bytes), no frame pointer and a stack aligned to 4 bytes only (there is no unwinding to serve and
# no SSE to align for), a switch as compares instead of a table of 32-bit addresses, and a
# function called once kept as a function of its own, where inlining it grows its caller's frame
# more than it saves. Everything the programs link is built here with the same flags (there is
# no libgcc or C library under them), and the start-up code calls only main, which takes no
# arguments.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR i386)
set(CMAKE_CXX_COMPILER g++)
# C too, for the programs of the DOS years that conio.h serves: the same code, with only the
# freestanding headers and the compiler's own (stdarg.h, stddef.h) in reach.
set(CMAKE_C_COMPILER gcc)
set(CMAKE_ASM_COMPILER gcc)
set(ZOKEDIT_DOS ON CACHE BOOL "Build the DOS programs" FORCE)

# The freestanding headers: beside this file in the source tree, under include/ when installed.
# Installed, the toolkit is two folders up (lib/dos/), which a program's build finds as
# ZOKEDIT_DOS_TOOLKIT: its libraries, headers, start-up object and linker script are there.
set(dos_headers ${CMAKE_CURRENT_LIST_DIR}/include)
if(NOT EXISTS ${dos_headers}/cstdio)
  get_filename_component(ZOKEDIT_DOS_TOOLKIT ${CMAKE_CURRENT_LIST_DIR}/../.. ABSOLUTE)
  set(dos_headers ${ZOKEDIT_DOS_TOOLKIT}/include/pc/dos/include)
endif()

set(dos_code_flags "-m16 -march=i386 -mregparm=3 -Os -fomit-frame-pointer \
-mpreferred-stack-boundary=2 -fno-jump-tables -fno-inline-functions-called-once -ffreestanding \
-fno-asynchronous-unwind-tables -fno-unwind-tables -fno-stack-protector -fno-pic -fno-pie \
-fno-tree-loop-distribute-patterns -ffunction-sections -fdata-sections")
set(CMAKE_CXX_FLAGS_INIT "${dos_code_flags} -fno-exceptions -fno-rtti -fno-threadsafe-statics \
-nostdinc++ -isystem ${dos_headers}")
execute_process(COMMAND gcc -print-file-name=include OUTPUT_VARIABLE gcc_headers
                OUTPUT_STRIP_TRAILING_WHITESPACE)
set(CMAKE_C_FLAGS_INIT "${dos_code_flags} -nostdinc -isystem ${dos_headers} -isystem ${gcc_headers}")
set(CMAKE_ASM_FLAGS_INIT "-m16")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-m16 -nostdlib -static -no-pie -Wl,--gc-sections \
-Wl,--build-id=none -Wl,--no-warn-rwx-segments")
# Nothing of the host may be linked or found.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
