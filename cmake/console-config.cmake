# The console toolkit, installed: console::console and, after it on a link line, one front,
# console::pc_terminal (the real terminal) or console::pc_fake (in memory, for tests).
include("${CMAKE_CURRENT_LIST_DIR}/console-targets.cmake")
