# SPDX-License-Identifier: MIT
# The console toolkit, installed: zokedit::console (and Turbo C's console library over it,
# zokedit::conio, whose conio.h and dos.h are found by linking it) and, after it on a link line,
# one front, zokedit::pc_terminal (the real terminal) or zokedit::pc_fake (in memory, for tests).
include("${CMAKE_CURRENT_LIST_DIR}/zokedit-console-targets.cmake")
# The archives are C++ and need a little of its runtime, which a C program's link (conio's old
# sources, say) does not bring: each front, the last archive on a link line, names it.
foreach(front zokedit::pc_terminal zokedit::pc_fake)
  set_property(TARGET ${front} APPEND PROPERTY INTERFACE_LINK_LIBRARIES stdc++)
endforeach()
