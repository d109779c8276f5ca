// Which terminals get the mouse modes.
#include "pc/terminal/mouse_modes.h"

#include <cstring>

namespace mouse_modes {

namespace {

// Terminal types that have button-event tracking, by the start of their name: xterm and what
// calls itself xterm (VTE, kitty, ...), tmux and screen (whose older versions send the X10 form,
// which the decoder reads too), and the terminals that set names of their own.
bool known_name(const char* term) {
    static const char* const names[] = {
        "xterm",   "tmux",  "screen", "rxvt",    "alacritty", "foot",  "kitty", "st",     "wezterm",
        "konsole", "gnome", "vte",    "contour", "mlterm",    "putty", "iterm", "ghostty"};
    for (const char* name : names) {
        const std::size_t n = std::strlen(name);
        // The name itself or a variant of it (xterm-256color, st-256color), not another name
        // that only begins the same (stterm is st; sterm would not be).
        if (std::strncmp(term, name, n) == 0 && (term[n] == 0 || term[n] == '-')) return true;
    }
    return false;
}

bool answered_has(int answer) { return answer >= 1 && answer <= 3; }

}  // namespace

bool available(int sgr_answer, int tracking_answer, const char* term) {
    if (sgr_answer >= 0 || tracking_answer >= 0) {
        return answered_has(sgr_answer) && answered_has(tracking_answer);
    }
    return term != nullptr && known_name(term);
}

}  // namespace mouse_modes
