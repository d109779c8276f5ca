// The controlling terminal as a device: opening it, raw mode and putting it back on every way out
// of the program, the signals that matter to a terminal program, its size, and its bytes.
#pragma once

#include <cstddef>
#include <string>

namespace tty {

// Opens /dev/tty and puts it into raw mode, with the signal handlers that put it back. With no
// terminal, says so on standard error and exits with status 1.
void open_terminal();

// The program's name, for messages on standard error.
const char* program_name();

// Standard output is this same terminal.
bool is_stdout();

// The file descriptor, for the ioctls of particular terminals.
int descriptor();

// The size in cells; 0 for what the terminal does not tell.
void size(int* columns, int* rows);

// Sends the bytes (in one write() as far as the terminal takes them). Nothing is sent once the
// terminal has gone away.
void send(const std::string& bytes);

// What puts the terminal's looks back (SGR, cursor); written on the way out, also from a signal
// handler, before the modes are restored.
void set_reset_sequence(const std::string& bytes);

// The way out: the reset sequence, then the modes found at start. Safe to call more than once.
void restore();

// Raw mode again after the terminal was handed back to the shell (a stop and a continue).
void enter_raw();

enum event : unsigned {
    resized = 1,    // the window changed size
    continued = 2,  // the program was stopped and has been continued
};
// The events since the last call.
unsigned take_events();

// Waits up to timeout_ms (-1: without limit) for bytes from the terminal or for an event, and
// reads what is there; 0 when the time ran out or an event came. When the terminal has gone away
// (end of file, I/O error, hang-up) the modes are put back and the program exits with status 1.
std::size_t read_input(unsigned char* buffer, std::size_t capacity, int timeout_ms);

}  // namespace tty
