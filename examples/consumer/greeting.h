// A window that asks for a name and greets whoever typed it.
#pragma once

#include "console/console.h"

// Opens the window and edits name (room for 20 characters and the terminator); Enter greets,
// Esc leaves the window as it is. Returns the key that ended the field.
u16 ask_and_greet(char* name);
