// The console for the length of a program: opened (CONIN$ and CONOUT$, whatever standard input
// and output are), its modes, cursor, code pages and colours kept as it had them, and given back
// on every way out: the program's end, Ctrl-C and Ctrl-Break (the program ends as a Ctrl-C
// ends a console program, status C000013Ah, once no file is half replaced), the window closed,
// a crash. Only the cells the program drew stay, with the console's cursor below them.
#pragma once

#include <windows.h>

namespace console_session {

// Opens the console and keeps what it was; false when the program has no console.
bool open();

HANDLE input();
HANDLE output();

// The input mode for the session: Ctrl-C for the handler, resizes and the focus reported, the
// console's own line editing and VT input off; with_mouse: the mouse's records too, and
// QuickEdit (which takes the mouse to select text) off.
void set_input_mode(bool with_mouse);

// The console's calls are made under this lock, so that an ending on another thread finds the
// console between them, and is then the last to touch it.
void lock();
void unlock();

// The row of the screen buffer below which the console's cursor goes when it is given back: the
// lowest drawn, -1 for none (the cursor then stays where the program left it).
void set_lowest_drawn_row(int row);

// Gives the console back as it was (once; later calls do nothing).
void give_back();

}  // namespace console_session
