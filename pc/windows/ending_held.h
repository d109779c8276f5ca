// What holds back the end of the program that Ctrl-C, Ctrl-Break or a closed window asks for:
// a file being replaced. The console's handler of those events runs on a thread of its own and
// waits here until the replacement is committed or abandoned, so that the old file or the new
// one is whole, never a part of either (as the signals that end the program wait on Linux).
#pragma once

namespace ending_held {

// The status of a console program that Ctrl-C ended, as Windows gives it.
constexpr unsigned ended_by_ctrl_c = 0xC000013A;

// A write stream is open: an ending waits for it.
void begin_write();

// The stream was committed or abandoned.
void end_write();

// The program is to end: returns once no write stream is open, and keeps any from opening.
void wait_for_writes();

// Whether a console control event (CTRL_C_EVENT, ...) ends the program: Ctrl-C, Ctrl-Break, the
// window closed, the user logging off, the system shutting down.
bool ends_the_program(unsigned long event);

}  // namespace ending_held
