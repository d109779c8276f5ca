// The terminal modes a session turns on (xterm's Alt-sends-ESC, the mouse's reports, the kitty
// keyboard protocol's flags) and what turns them off again. They go to the terminal with the next
// frame, all the DEC private modes in one DECSET (every terminal that has these modes takes a
// list, as xterm's CSI ? Pm h does), and at exit only those that went are turned off.
#pragma once

#include <string>

namespace session_modes {

struct modes {
    static constexpr int most = 4;
    int dec[most] = {};  // DEC private modes wanted, in the order asked for
    int dec_count = 0;
    int dec_sent = 0;  // the first dec_sent of them are on at the terminal
    bool kitty_wanted = false, kitty_sent = false;
};

// A DEC private mode (DECSET number) or the kitty keyboard protocol's flags, on for the session
// from the next frame.
void want_dec(modes* m, int mode);
void want_kitty_keyboard(modes* m);

// Whether something wanted has not gone to the terminal yet.
bool pending(const modes& m);
// Appends what switches on what is wanted and not on yet, which then counts as on.
void send_pending(modes* m, std::string* out);
// Nothing more goes on: for the way out, where a mode set now would only be turned off again.
void drop_pending(modes* m);

// What is on, switched on again (after a stop), and switched off (the way out).
std::string on_again(const modes& m);
std::string off(const modes& m);

}  // namespace session_modes
