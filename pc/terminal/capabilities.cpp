// The terminal's capabilities from TERM, COLORTERM and NO_COLOR.
#include "pc/terminal/capabilities.h"

#include <cstring>

#include "pc/pc_rules.h"

namespace terminal_capabilities {

namespace {

// The PC's text screen, which a terminal that does not tell its size is taken to hold.
constexpr int screen_columns = pc_rules::columns;
constexpr int screen_rows = pc_rules::rows;

// Terminal types that have no colour at all.
bool colourless_terminal(const char* term) {
    static const char* const names[] = {"dumb",  "vt52",  "vt100",     "vt102",
                                        "vt220", "vt320", "xterm-mono"};
    for (const char* name : names) {
        std::size_t n = std::strlen(name);
        // vt100-nav, vt220-w and the like are the same terminals.
        if (std::strncmp(term, name, n) == 0 && (term[n] == 0 || term[n] == '-')) return true;
    }
    return false;
}

}  // namespace

capabilities from_environment(const char* term, const char* colorterm, const char* no_color,
                              int columns, int rows) {
    capabilities caps;
    caps.colours = colour_mode::ansi16;
    caps.linux_cursor = false;
    if (term && std::strncmp(term, "linux", 5) == 0) {
        caps.colours = colour_mode::linux_vt;
        caps.linux_cursor = true;
    } else if (colorterm &&
               (std::strcmp(colorterm, "truecolor") == 0 || std::strcmp(colorterm, "24bit") == 0)) {
        caps.colours = colour_mode::truecolor;
    }
    if ((no_color && no_color[0]) || (term && colourless_terminal(term)))
        caps.colours = colour_mode::monochrome;
    caps.columns = columns > 0 ? columns : screen_columns;
    caps.rows = rows > 0 ? rows : screen_rows;
    return caps;
}

}  // namespace terminal_capabilities
