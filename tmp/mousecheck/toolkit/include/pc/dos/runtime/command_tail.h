// SPDX-License-Identifier: MIT
// The command line of a DOS program, as DOS leaves it in the program segment prefix.
#pragma once

// Byte 0 is the length; the text follows (with its leading blank), ended by a CR.
extern "C" const unsigned char dos_command_tail[128];
