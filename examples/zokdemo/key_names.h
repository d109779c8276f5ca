// The key viewer's names of the keystroke words: every word the PC's keyboard gives on a US
// keyboard, alone and with Shift, Ctrl or Alt, named after the key ("Alt-B", "Shift-F5",
// "keypad Up", "Ctrl-Right").
#pragma once

#include "console/console.h"

// The key's name, written into name (room for 32 characters and the terminator); a word no key
// gives is named by what it holds ("character 82h" for a character typed by its code).
void name_keystroke(u16 word, char* name);
