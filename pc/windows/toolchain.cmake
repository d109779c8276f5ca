# SPDX-License-Identifier: MIT
# Cross build for 64-bit Windows with Debian's mingw-w64: the POSIX-threads variant of its g++
# (std::thread and std::mutex need it), linked statically, so that an .exe needs no DLL beside
# it (a default link wants libstdc++-6.dll and libgcc's, which a Windows machine does not have).
# Only the mingw-w64 tree is searched for libraries and headers.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# Installed with the toolkit (lib/windows/), the toolkit is two folders up, which a program's
# build finds as ZOKEDIT_WINDOWS_TOOLKIT; in the source tree it builds this project.
get_filename_component(toolkit_root ${CMAKE_CURRENT_LIST_DIR}/../.. ABSOLUTE)
if(EXISTS ${toolkit_root}/include/console/console.h)
  set(ZOKEDIT_WINDOWS_TOOLKIT ${toolkit_root})
else()
  set(ZOKEDIT_WINDOWS ON CACHE BOOL "Build the Windows programs" FORCE)
endif()
