# The console toolkit, installed: console::console and one front to link with it,
# console::pc_terminal (the real terminal) or console::pc_fake (in memory, for tests).
include("${CMAKE_CURRENT_LIST_DIR}/console-targets.cmake")
