// A critical section held by the thread that writes while any of its streams is open: the
// ending's thread enters it only between replacements, and never leaves it.
#include "pc/windows/ending_held.h"

#include <windows.h>

namespace ending_held {

namespace {

CRITICAL_SECTION writing;
INIT_ONCE made = INIT_ONCE_STATIC_INIT;

BOOL CALLBACK make(PINIT_ONCE, PVOID, PVOID*) {
    InitializeCriticalSection(&writing);
    return TRUE;
}

CRITICAL_SECTION* section() {
    InitOnceExecuteOnce(&made, make, nullptr, nullptr);
    return &writing;
}

}  // namespace

void begin_write() { EnterCriticalSection(section()); }

void end_write() { LeaveCriticalSection(section()); }

void wait_for_writes() { EnterCriticalSection(section()); }

bool ends_the_program(unsigned long event) {
    return event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT || event == CTRL_CLOSE_EVENT ||
           event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT;
}

}  // namespace ending_held
