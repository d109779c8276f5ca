// Linked into a console program without the screen (zokboards): Ctrl-C, Ctrl-Break or a closed
// window ends it as Windows ends any console program, but only once a file being replaced is
// whole (ending_held.h), as zokedit.exe's console session does and as on Linux.
#include <windows.h>

#include "pc/windows/ending_held.h"

namespace {

BOOL WINAPI on_ending(DWORD event) {
    if (!ending_held::ends_the_program(event)) return FALSE;
    ending_held::wait_for_writes();
    ExitProcess(ending_held::ended_by_ctrl_c);
    return FALSE;
}

struct ctrl_c_held {
    ctrl_c_held() { SetConsoleCtrlHandler(on_ending, TRUE); }
};

const ctrl_c_held installed_at_start;

}  // namespace
