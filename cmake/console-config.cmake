# SPDX-License-Identifier: MIT
# The package's name before 0.7, kept for one release: find_package(console) gives the same
# archives as console::console, console::conio, console::pc_terminal and console::pc_fake. Use
# find_package(zokedit-console) and the zokedit:: names instead; this one goes in 0.8.
include("${CMAKE_CURRENT_LIST_DIR}/console-targets.cmake")
# As in zokedit-console-config.cmake: the fronts bring the C++ runtime to a C program's link.
foreach(front console::pc_terminal console::pc_fake)
  set_property(TARGET ${front} APPEND PROPERTY INTERFACE_LINK_LIBRARIES stdc++)
endforeach()
