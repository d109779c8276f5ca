// Parsing and checking the command line.
#include "zokboards/command_line.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "zokboards/streams.h"

namespace {

// Turns argv into an arguments value, driven by a table that says for each command which options
// and how many operands it takes. The first word picks the row, one pass sorts the rest into
// operands and option values, and the counts are checked at the end. Help, the version and
// mistakes end the parse with an exit status of 0 or more, while -1 tells the caller to run the
// command.
const int any_number = 1 << 30;

// main picks the function by these names and sends a name it does not list to run_png, so a new
// row needs a branch there, and lines in the help text and the general usage line here.
const command commands[] = {
    {"show", "[--board N] [FILE...]", "b", 0, any_number},
    {"export", "FILE [-o TEXT]", "o", 1, 1},
    {"import", "TEXT [-o FILE]", "o", 1, 1},
    {"link", "FILE [--base URL]", "u", 1, 1},
    {"diff", "A B", "", 2, 2},
    {"check", "FILE...", "", 1, any_number},
    {"split", "PACK [-d DIR]", "d", 1, 1},
    {"pack", "[DIR] [-o FILE]", "o", 0, 1},
    {"png", "FILE -o OUT.png", "o", 1, 1},
};

// Every line within 79 columns, so that the help reads unwrapped on an 80-column terminal.
const char help_text[] =
    "zokboards: the board files of the game on the command line\n"
    "\n"
    "  show [--board N] [FILE...]  the boards as text (default: ZOK.BE2 here)\n"
    "  export FILE [-o TEXT]       the file as editable text (default: stdout)\n"
    "  import TEXT [-o FILE]       the file back from its text or link, by default\n"
    "                              under its kind's name: ZOK.BE2, ZOK.BED, ZOKn.BED\n"
    "  link FILE [--base URL]      the link of a working or pack file: #b=1..., or\n"
    "                              the whole link on the web page's URL\n"
    "  diff A B                    which head bytes and cells differ; 0 equal, 1 not\n"
    "  check FILE...               what each file is and what is odd about it\n"
    "  split PACK [-d DIR]         the ten board files from a working or pack file\n"
    "  pack [DIR] [-o FILE]        the pack from the ten board files, as F10 does\n"
    "  png FILE -o OUT.png         a picture of the boards as the editor draws them\n"
    "\n"
    "'-' stands for standard input as TEXT and for standard output as -o of export\n"
    "and png. See zokboards(1), and zokboards(5) for the text and link forms.\n";

// strchr also finds the closing zero of the string, so option 0 would count as taken by every
// command; the caller must rule it out first.
bool takes(const command* cmd, char option) { return std::strchr(cmd->options, option) != nullptr; }

// Help and the version are output like any other: a standard output that is full or closed is a
// failure, said on standard error.
int print(const std::string& text) {
    std::string why;
    if (write_whole("-", text, &why)) return status_ok;
    std::fprintf(stderr, "zokboards: standard output: %s\n", why.c_str());
    return status_failed;
}

}  // namespace

// cmd is null as long as no command is known, and the general usage line is shown then. The status
// is returned so that a caller can pass it on in the same statement.
int usage_error(const command* cmd, const std::string& problem) {
    std::fprintf(stderr, "zokboards: %s\n", problem.c_str());
    if (cmd) {
        std::fprintf(stderr, "usage: zokboards %s %s\n", cmd->name, cmd->usage);
    } else {
        std::fprintf(stderr,
                     "usage: zokboards show|export|import|link|diff|check|split|pack|png ... "
                     "(zokboards --help)\n");
    }
    return status_usage;
}

// Expects a fresh arguments value: a cmd already set would hide an unknown command, and operands
// are appended to what is there.
int parse_command_line(int argc, char** argv, arguments* a) {
    if (argc < 2) return usage_error(nullptr, "no command");
    std::string first = argv[1];
    if (first == "-h" || first == "--help") return print(help_text);
    if (first == "--version") return print(std::string("zokboards ") + ZOKBOARDS_VERSION + "\n");
    for (const command& c : commands) {
        if (first == c.name) a->cmd = &c;
    }
    if (!a->cmd) return usage_error(nullptr, "unknown command '" + first + "'");
    const command* cmd = a->cmd;
    bool options_end = false;
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        // A lone "-" is an operand, the name of a standard stream, and so is an empty word. After
        // "--" even words that begin with a dash land here.
        if (options_end || arg == "-" || arg.empty() || arg[0] != '-') {
            a->operands.push_back(arg);
            continue;
        }
        if (arg == "--") {
            options_end = true;
            continue;
        }
        // Answered before the operands are counted, so "export --help" prints the help although
        // FILE is missing.
        if (arg == "-h" || arg == "--help") return print(help_text);
        // -o FILE or -oFILE, -d DIR, --board N or --board=N, --base URL or --base=URL.
        char letter = 0;
        std::string value;
        bool attached = false;
        for (const auto& [long_name, its_letter] :
             {std::pair<std::string, char>{"--board", 'b'}, {"--base", 'u'}}) {
            // For "--board=3" the first 8 characters equal "--board=", the word is longer than the
            // 7 of the name, and the value is what follows from position 8, "3". "--boards" passes
            // neither test and ends as an unknown option.
            if (arg == long_name || arg.compare(0, long_name.size() + 1, long_name + "=") == 0) {
                letter = its_letter;
                attached = arg.size() > long_name.size();
                if (attached) value = arg.substr(long_name.size() + 1);
            }
        }
        // A long option has a dash in second place and cannot be taken for a short one. The value
        // starts right after the letter, so "-oFILE" gives "FILE".
        if (letter == 0 && arg.size() >= 2 && (arg[1] == 'o' || arg[1] == 'd')) {
            letter = arg[1];
            attached = arg.size() > 2;
            if (attached) value = arg.substr(2);
        }
        if (letter == 0 || !takes(cmd, letter))
            return usage_error(cmd, "unknown option '" + arg + "'");
        if (!attached) {
            // The next word is taken whatever it looks like, which lets "-o -" name standard
            // output. Stepping i keeps it from being read again as an operand.
            if (i + 1 >= argc) return usage_error(cmd, "'" + arg + "' wants a value");
            value = argv[++i];
        }
        if (letter == 'o') {
            a->output = value;
            // The flag tells an option given with an empty value from one not given. When an
            // option is repeated, the last value stands.
            a->has_output = true;
        } else if (letter == 'd') {
            a->directory = value;
            a->has_directory = true;
        } else if (letter == 'u') {
            a->base = value;
        } else {
            // Exactly one digit passes; "10" and the empty value of "--board=" are refused.
            if (value.size() != 1 || value[0] < '0' || value[0] > '9') {
                return usage_error(cmd, "--board wants a board number 0-9, not '" + value + "'");
            }
            a->board = value[0] - '0';
        }
    }
    // Counted only now, since operands may stand before, between and after the options.
    int n = static_cast<int>(a->operands.size());
    if (n < cmd->least) return usage_error(cmd, "missing operand");
    if (n > cmd->most) return usage_error(cmd, "too many operands");
    // The table says which options a command may have, not which it must have, so this one is
    // checked by hand.
    if (std::string(cmd->name) == "png" && !a->has_output)
        return usage_error(cmd, "png wants -o OUT.png");
    return -1;
}
