# SPDX-License-Identifier: MIT
# The console toolkit, installed: zokedit::console and, after it on a link line, one front,
# zokedit::pc_terminal (the real terminal) or zokedit::pc_fake (in memory, for tests).
include("${CMAKE_CURRENT_LIST_DIR}/zokedit-console-targets.cmake")
