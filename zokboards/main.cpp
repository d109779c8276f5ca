// zokboards: the game's board files on the command line. Each command reads and writes the files
// through the editor's board files; this file reads the command line and reports.
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "zokboards/board_check.h"
#include "zokboards/board_diff.h"
#include "zokboards/board_link.h"
#include "zokboards/board_picture.h"
#include "zokboards/board_text.h"
#include "zokboards/board_view.h"
#include "zokboards/boards_in_file.h"
#include "zokboards/command_line.h"
#include "zokboards/streams.h"

namespace {

// Runs one command from start to exit status: main has the command line parsed, picks a run
// function by name and returns what it returns. Most of them load a boards_in_file, build the
// whole output in memory and write it in one go. Messages go to standard error through failure,
// whose result is a status that can be returned at once. Split and pack change the current
// directory of the process, so paths relative to the starting directory must be used or made
// absolute before that.
int failure(const std::string& name, const std::string& why) {
    std::fprintf(stderr, "zokboards: %s: %s\n", name.c_str(), why.c_str());
    return status_failed;
}

// Tells the failure itself, so callers only choose the status.
bool load(const std::string& path, boards_in_file* b) {
    std::string why;
    if (load_boards(path, b, &why)) return true;
    failure(path, why);
    return false;
}

// Board file n of a directory, as the board files name it.
std::string board_path(const std::string& directory, int n) {
    char name[board_file_name_size];
    board_file_name(static_cast<std::int16_t>(n), name);
    if (directory.empty()) return name;
    return directory + (directory.back() == '/' ? "" : "/") + name;
}

// The board files are those of the current directory: the tool goes where they are.
bool enter(const std::string& directory) {
    // An empty name means to stay where we are; chdir would refuse it.
    if (directory.empty() || ::chdir(directory.c_str()) == 0) return true;
    failure(directory, std::strerror(errno));
    return false;
}

// The slash is kept, so that "/ZOK.BED" gives "/" and not an empty name, which enter takes as the
// current directory.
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
        // A new value for each file, so that nothing of one shows up in the next.
        boards_in_file b;
        // A file that fails does not stop the others, but the status stays failed to the end.
        if (!load(files[i], &b)) {
            status = status_failed;
            continue;
        }
        // show_boards would find no board of that number and show nothing, so the mismatch is
        // reported instead. In a set every number from 0 to 9 is present.
        if (a.board >= 0 && b.kind == file_kind::board && b.number != a.board) {
            status = failure(files[i], "a board file of board " + std::to_string(b.number) +
                                           ", not of board " + std::to_string(a.board));
            continue;
        }
        // Asks whether something is shown already, not whether i is 0: a first file that failed
        // leaves no blank line at the top.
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
    if (!read_whole(source, longest_board_text, &text, &why)) {
        // read_whole leaves one byte more than the limit in text when the input is too long, which
        // tells that case from a failed read.
        if (text.size() > longest_board_text) why += ", more than any board file's text";
        return failure(shown, why + "; nothing written");
    }
    boards_in_file b;
    // The content decides between link and text, not the name, so both forms also work from
    // standard input.
    if (looks_like_link(text)) {
        if (!link_to_boards(text, &b, &why)) return failure(shown, why + "; nothing written");
    } else {
        text_error error;
        if (!text_to_boards(text, &b, &error)) {
            // Gives name:line:column before the message, as in "a.txt:3:7".
            return failure(
                shown + ":" + std::to_string(error.line) + ":" + std::to_string(error.column),
                error.what + "; nothing written");
        }
    }
    // Without -o the name follows from what was read: board 3 goes to ZOK3.BED in the current
    // directory.
    std::string target = a.has_output ? a.output : usual_name(b.kind, b.number);
    // Comes after the input is read, so a broken text is told first, and before anything is
    // written.
    if (target == "-") return usage_error(a.cmd, "import writes a file: -o - is not taken");
    errno = 0;
    int result = b.kind == file_kind::board ? write_board_file(target.c_str(), b.boards[0])
                                            : write_board_set(target.c_str(), b.head, b.boards);
    if (result != board_file_done) return failure(target, file_failure_reason());
    return status_ok;
}

int run_link(const arguments& a) {
    boards_in_file b;
    if (!load(a.operands[0], &b)) return status_failed;
    if (b.kind == file_kind::board) {
        return failure(a.operands[0], "a board file: only a working or pack file has a link");
    }
    // The base's own fragment would stand before the boards' and hide them.
    std::string base = a.base.substr(0, a.base.find('#'));
    std::string why;
    // Without --base the base is empty and the line is the link alone.
    if (!write_whole("-", base + boards_to_link(b) + "\n", &why)) {
        return failure("standard output", why);
    }
    return status_ok;
}

int run_diff(const arguments& a) {
    boards_in_file x, y;
    // Status 2 stands for trouble, because 1 already means that the files differ. When the first
    // file fails, the second is not loaded.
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
        // The status that failure returns is dropped: it is 1 and would read as a difference.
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
            // Cuts the reason out of a report made of the path, two characters, the reason and one
            // closing character. With path "a" and "a: gone" plus a line end, 8 characters, it
            // takes 8 - 1 - 3 = 4 from position 3, "gone". check_file must keep to this form when
            // it returns less than 0.
            failure(path, report.substr(path.size() + 2, report.size() - path.size() - 3));
        } else {
            out += report;
        }
        // A file with oddities has its report on standard output and still makes the status 1.
        all_well = all_well && odd == 0;
    }
    std::string why;
    if (!write_whole("-", out, &why)) return failure("standard output", why);
    return all_well ? status_ok : status_failed;
}

int run_split(const arguments& a) {
    boards_in_file b;
    // Loaded before enter, since the operand is relative to the starting directory.
    if (!load(a.operands[0], &b)) return status_failed;
    if (b.kind == file_kind::board) {
        return failure(a.operands[0], "a board file: only a working or pack file splits");
    }
    // Without -d the board files go next to the file they come from.
    std::string directory = a.has_directory ? a.directory : directory_of(a.operands[0]);
    if (!enter(directory)) return status_failed;
    errno = 0;
    if (write_board_files(b.boards) != board_file_done) {
        // Taken first, before other calls can change errno.
        std::string why = file_failure_reason();
        int failed = stopped_at_board_file;
        // The board files are written in order, so the number of the failed one tells what is
        // there: 4 gives "ZOK0.BED to ZOK3.BED written", 1 only ZOK0.BED, 0 none.
        std::string written = failed == 0 ? "none written"
                              : failed == 1
                                  ? "ZOK0.BED written"
                                  : "ZOK0.BED to " + board_path("", failed - 1) + " written";
        return failure(board_path(directory, failed), why + " (" + written + ")");
    }
    return status_ok;
}

int run_pack(const arguments& a) {
    std::string directory = a.operands.empty() ? "" : a.operands[0];
    // The name for messages, as seen from the starting directory; target below is the same file as
    // seen after enter.
    std::string shown =
        a.has_output ? a.output
                     : (directory.empty() ? std::string()
                                          : directory + (directory.back() == '/' ? "" : "/")) +
                           pack_file_name;
    if (shown == "-") return usage_error(a.cmd, "pack writes a file: -o - is not taken");
    // The pack's name as seen from the board files' directory.
    std::string target = pack_file_name;
    if (a.has_output) {
        target = a.output;
        // Must happen before enter, or a relative -o would land in the board files' directory.
        // Started in /t, "pack sub -o p.bed" writes /t/p.bed.
        if (target[0] != '/' && !directory.empty()) {
            // With a null buffer getcwd allocates the string itself, so it is freed once copied.
            char* here = ::getcwd(nullptr, 0);
            if (here == nullptr) return failure(".", std::strerror(errno));
            target = std::string(here) + "/" + target;
            std::free(here);
        }
    }
    if (!enter(directory)) return status_failed;
    std::uint8_t scratch[board_size];
    errno = 0;
    if (build_pack(target.c_str(), scratch) != board_file_done) {
        std::string why = file_failure_reason();
        // Below 0 no single board file is to blame and the pack's name is reported; otherwise the
        // message names the board file that stopped the work.
        if (stopped_at_board_file < 0) return failure(shown, why);
        return failure(board_path(directory, stopped_at_board_file),
                       why + " (" + shown + " not written)");
    }
    return status_ok;
}

int run_png(const arguments& a) {
    boards_in_file b;
    if (!load(a.operands[0], &b)) return status_failed;
    std::string png = encode_png(draw_boards(b));
    std::string why;
    // Tested before the write, so that no empty picture file is left behind.
    if (png.empty()) return failure(a.output, "the picture could not be compressed");
    if (!write_whole(a.output, png, &why)) {
        return failure(a.output == "-" ? "standard output" : a.output, why);
    }
    return status_ok;
}

}  // namespace

int main(int argc, char** argv) {
    // Takes the locale from the environment. Without it the program stays in the "C" locale, and
    // looks_of_locale would not see a UTF-8 terminal.
    std::setlocale(LC_ALL, "");
    arguments a;
    int status = parse_command_line(argc, argv, &a);
    if (status >= 0) return status;
    std::string name = a.cmd->name;
    if (name == "show") return run_show(a);
    if (name == "export") return run_export(a);
    if (name == "import") return run_import(a);
    if (name == "link") return run_link(a);
    if (name == "diff") return run_diff(a);
    if (name == "check") return run_check(a);
    if (name == "split") return run_split(a);
    if (name == "pack") return run_pack(a);
    // Only png is left: the parser lets no name through that is not in its table.
    return run_png(a);
}
