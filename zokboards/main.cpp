// zokboards: the game's board files on the command line. Each command reads and writes the files
// through the editor's board files; this file reads the command line and reports.
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "zokboards/board_check.h"
#include "zokboards/board_diff.h"
#include "zokboards/board_picture.h"
#include "zokboards/board_text.h"
#include "zokboards/board_view.h"
#include "zokboards/boards_in_file.h"
#include "zokboards/streams.h"

namespace {

// Exit statuses: as diff and cmp have them.
const int status_ok = 0, status_failed = 1, status_usage = 2;

struct command {
    const char* name;
    const char* usage;      // the operands and options, after the command's name
    const char* options;    // the options it takes, each a letter: 'o' -o FILE, 'd' -d DIR, 'b' --board N
    int least, most;        // how many operands
};

const command commands[] = {
    {"show", "[--board N] [FILE...]", "b", 0, 1000000},
    {"export", "FILE [-o TEXT]", "o", 1, 1},
    {"import", "TEXT [-o FILE]", "o", 1, 1},
    {"diff", "A B", "", 2, 2},
    {"check", "FILE...", "", 1, 1000000},
    {"split", "PACK [-d DIR]", "d", 1, 1},
    {"pack", "[DIR] [-o FILE]", "o", 0, 1},
    {"png", "FILE -o OUT.png", "o", 1, 1},
};

const char help_text[] =
    "zokboards: the board files of the game on the command line\n"
    "\n"
    "  show [--board N] [FILE...]  the boards as text (default: ZOK.BE2 here)\n"
    "  export FILE [-o TEXT]       the file as editable text (default: standard output)\n"
    "  import TEXT [-o FILE]       the file back from its text (default: the name the text's\n"
    "                              kind has, ZOK.BE2, ZOK.BED or ZOKn.BED)\n"
    "  diff A B                    the head bytes and cells that differ; 0 equal, 1 not\n"
    "  check FILE...               what each file is and what is odd about it\n"
    "  split PACK [-d DIR]         the ten board files from a working or pack file\n"
    "  pack [DIR] [-o FILE]        the pack file from the ten board files, as F10 does\n"
    "  png FILE -o OUT.png         a picture of the boards as the editor draws them\n"
    "\n"
    "'-' stands for standard input as TEXT and for standard output as -o of export and png.\n"
    "See zokboards(1), and zokboards(5) for the text form.\n";

struct arguments {
    const command* cmd = nullptr;
    std::vector<std::string> operands;
    std::string output, directory;
    bool has_output = false, has_directory = false;
    int board = -1;
};

int usage_error(const command* cmd, const std::string& problem) {
    std::fprintf(stderr, "zokboards: %s\n", problem.c_str());
    if (cmd) {
        std::fprintf(stderr, "usage: zokboards %s %s\n", cmd->name, cmd->usage);
    } else {
        std::fprintf(stderr, "usage: zokboards show|export|import|diff|check|split|pack|png ... "
                             "(zokboards --help)\n");
    }
    return status_usage;
}

int failure(const std::string& name, const std::string& why) {
    std::fprintf(stderr, "zokboards: %s: %s\n", name.c_str(), why.c_str());
    return status_failed;
}

bool takes(const command* cmd, char option) { return std::strchr(cmd->options, option) != nullptr; }

// Reads the command line into a; a status >= 0 to end with at once.
int parse(int argc, char** argv, arguments* a) {
    if (argc < 2) return usage_error(nullptr, "no command");
    std::string first = argv[1];
    if (first == "-h" || first == "--help") {
        std::fputs(help_text, stdout);
        return status_ok;
    }
    if (first == "--version") {
        std::printf("zokboards %s\n", ZOKBOARDS_VERSION);
        return status_ok;
    }
    for (const command& c : commands) {
        if (first == c.name) a->cmd = &c;
    }
    if (!a->cmd) return usage_error(nullptr, "unknown command '" + first + "'");
    const command* cmd = a->cmd;
    bool options_end = false;
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        if (options_end || arg == "-" || arg.empty() || arg[0] != '-') {
            a->operands.push_back(arg);
            continue;
        }
        if (arg == "--") {
            options_end = true;
            continue;
        }
        if (arg == "-h" || arg == "--help") {
            std::fputs(help_text, stdout);
            return status_ok;
        }
        // -o FILE or -oFILE, -d DIR, --board N or --board=N.
        char letter = 0;
        std::string value;
        bool attached = false;
        if (arg == "--board" || arg.compare(0, 8, "--board=") == 0) {
            letter = 'b';
            attached = arg.size() > 7;
            if (attached) value = arg.substr(8);
        } else if (arg.size() >= 2 && (arg[1] == 'o' || arg[1] == 'd')) {
            letter = arg[1];
            attached = arg.size() > 2;
            if (attached) value = arg.substr(2);
        }
        if (letter == 0 || !takes(cmd, letter)) return usage_error(cmd, "unknown option '" + arg + "'");
        if (!attached) {
            if (i + 1 >= argc) return usage_error(cmd, "'" + arg + "' wants a value");
            value = argv[++i];
        }
        if (letter == 'o') {
            a->output = value;
            a->has_output = true;
        } else if (letter == 'd') {
            a->directory = value;
            a->has_directory = true;
        } else {
            if (value.size() != 1 || value[0] < '0' || value[0] > '9') {
                return usage_error(cmd, "--board wants a board number 0-9, not '" + value + "'");
            }
            a->board = value[0] - '0';
        }
    }
    int n = static_cast<int>(a->operands.size());
    if (n < cmd->least) return usage_error(cmd, "missing operand");
    if (n > cmd->most) return usage_error(cmd, "too many operands");
    if (std::string(cmd->name) == "png" && !a->has_output) return usage_error(cmd, "png wants -o OUT.png");
    return -1;
}

bool load(const std::string& path, boards_in_file* b) {
    std::string why;
    if (load_boards(path, b, &why)) return true;
    failure(path, why);
    return false;
}

std::string directory_of(const std::string& path) {
    std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

int run_show(const arguments& a) {
    std::vector<std::string> files = a.operands;
    if (files.empty()) files.push_back(working_file_name);
    cell_looks looks = looks_of_locale();
    std::string out;
    int status = status_ok;
    for (std::size_t i = 0; i < files.size(); ++i) {
        boards_in_file b;
        if (!load(files[i], &b)) {
            status = status_failed;
            continue;
        }
        if (a.board >= 0 && b.kind == file_kind::board && b.number != a.board) {
            status = failure(files[i], "a board file of board " + std::to_string(b.number) +
                                           ", not of board " + std::to_string(a.board));
            continue;
        }
        if (!out.empty()) out += '\n';
        out += files[i] + ": " + kind_words(b.kind) + "\n" + show_boards(b, looks, a.board);
    }
    std::string why;
    if (!write_whole("-", out, &why)) return failure("standard output", why);
    return status;
}

int run_export(const arguments& a) {
    boards_in_file b;
    if (!load(a.operands[0], &b)) return status_failed;
    std::string target = a.has_output ? a.output : "-";
    std::string why;
    if (!write_whole(target, boards_to_text(b, a.operands[0]), &why)) {
        return failure(target == "-" ? "standard output" : target, why);
    }
    return status_ok;
}

int run_import(const arguments& a) {
    const std::string& source = a.operands[0];
    std::string text, why;
    std::string shown = source == "-" ? "standard input" : source;
    if (!read_whole(source, &text, &why)) return failure(shown, why);
    boards_in_file b;
    text_error error;
    if (!text_to_boards(text, &b, &error)) {
        return failure(shown + ":" + std::to_string(error.line) + ":" + std::to_string(error.column),
                       error.what + "; nothing written");
    }
    std::string target = a.has_output ? a.output : usual_name(b.kind, b.number);
    if (target == "-") return usage_error(a.cmd, "import writes a file: -o - is not taken");
    errno = 0;
    int result = b.kind == file_kind::board ? write_board_file(target.c_str(), b.boards[0])
                                            : write_board_set(target.c_str(), b.head, b.boards);
    if (result != board_file_done) return failure(target, file_failure_reason());
    return status_ok;
}

int run_diff(const arguments& a) {
    boards_in_file x, y;
    if (!load(a.operands[0], &x) || !load(a.operands[1], &y)) return status_usage;
    if (!comparable(x, y)) {
        std::fprintf(stderr, "zokboards: %s is a %s, %s a %s: they do not compare\n",
                     a.operands[0].c_str(), kind_words(x.kind), a.operands[1].c_str(),
                     kind_words(y.kind));
        return status_usage;
    }
    std::string out, why;
    int differences = diff_boards(x, y, &out);
    if (!write_whole("-", out, &why)) {
        failure("standard output", why);
        return status_usage;
    }
    return differences == 0 ? status_ok : status_failed;
}

int run_check(const arguments& a) {
    std::string out;
    bool all_well = true;
    for (const std::string& path : a.operands) {
        std::string report;
        int odd = check_file(path, &report);
        if (odd < 0) {
            failure(path, report.substr(path.size() + 2, report.size() - path.size() - 3));
        } else {
            out += report;
        }
        all_well = all_well && odd == 0;
    }
    std::string why;
    if (!write_whole("-", out, &why)) return failure("standard output", why);
    return all_well ? status_ok : status_failed;
}

int run_split(const arguments& a) {
    boards_in_file b;
    if (!load(a.operands[0], &b)) return status_failed;
    if (b.kind == file_kind::board) {
        return failure(a.operands[0], "a board file: only a working or pack file splits");
    }
    std::string directory = a.has_directory ? a.directory : directory_of(a.operands[0]);
    std::int16_t failed = -1;
    errno = 0;
    if (write_board_files(directory.c_str(), b.boards, &failed) != board_file_done) {
        std::string why = file_failure_reason();
        char name[16];
        board_file_path("", failed, name, sizeof name);
        std::string written = failed == 0 ? "none written"
                              : failed == 1 ? "ZOK0.BED written"
                                            : "ZOK0.BED to ZOK" + std::to_string(failed - 1) +
                                                  ".BED written";
        std::string path = directory.empty() ? name
                           : directory.back() == '/' ? directory + name
                                                      : directory + "/" + name;
        return failure(path, why + " (" + written + ")");
    }
    return status_ok;
}

int run_pack(const arguments& a) {
    std::string directory = a.operands.empty() ? "" : a.operands[0];
    if (!directory.empty() && directory.back() != '/') directory += '/';
    std::string target = a.has_output ? a.output : directory + pack_file_name;
    if (target == "-") return usage_error(a.cmd, "pack writes a file: -o - is not taken");
    std::uint8_t scratch[board_size];
    std::int16_t failed = -1;
    errno = 0;
    if (build_pack(directory.c_str(), target.c_str(), scratch, &failed) != board_file_done) {
        std::string why = file_failure_reason();
        if (failed < 0) return failure(target, why);
        char name[16];
        board_file_path("", failed, name, sizeof name);
        return failure(directory + name, why + " (" + target + " not written)");
    }
    return status_ok;
}

int run_png(const arguments& a) {
    boards_in_file b;
    if (!load(a.operands[0], &b)) return status_failed;
    std::string png = encode_png(draw_boards(b));
    std::string why;
    if (png.empty()) return failure(a.output, "the picture could not be compressed");
    if (!write_whole(a.output, png, &why)) {
        return failure(a.output == "-" ? "standard output" : a.output, why);
    }
    return status_ok;
}

}  // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    arguments a;
    int status = parse(argc, argv, &a);
    if (status >= 0) return status;
    std::string name = a.cmd->name;
    if (name == "show") return run_show(a);
    if (name == "export") return run_export(a);
    if (name == "import") return run_import(a);
    if (name == "diff") return run_diff(a);
    if (name == "check") return run_check(a);
    if (name == "split") return run_split(a);
    if (name == "pack") return run_pack(a);
    return run_png(a);
}
