// The commands as a user types them, on the small fixture directory: exact output on standard
// output and standard error, and the exit status.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "tests/param_names.h"
#include "tests/scratch_dir.h"
#include "tests/support/text_lines.h"
#include "tests/zokboards/board_fixtures.h"
#include "tests/zokboards/zokboards_run.h"

using namespace board_fixtures;

namespace {

// Twenty rows of ten cells, all empty but the ones given as (row, text) pairs.
std::string rows(const std::vector<std::pair<int, std::string>>& lines, const char* empty,
                 const char* frame = "") {
    std::string out;
    // A text replaces its whole row, so it must hold all ten cells itself; its length is not
    // checked. A row number outside 0-19 is dropped silently, and of two texts for one row the
    // last wins.
    for (int r = 0; r < 20; ++r) {
        std::string line;
        // The empty cell is a string because the UTF-8 middle dot takes two bytes, so a line is
        // ten cells but not always ten bytes.
        for (int c = 0; c < 10; ++c) line += empty;
        for (const auto& [row, text] : lines) {
            if (row == r) line = text;
        }
        // The frame goes on both sides: with "|" and {19, "...#......"} the result is nineteen
        // lines of "|..........|" and then "|...#......|".
        out += frame + line + frame + "\n";
    }
    return out;
}

// The fixture directory, with what the cases need beside the editor's files: a directory, a
// file of another length, a working file with a spoilt head, a pack whose board files differ
// from it and lack one, a text with a mistake.
void lay_out_cases(const ScratchDir& dir) {
    lay_out_directory(dir.path());
    // The directories must exist before anything is put into them, since opening an output stream
    // does not create its parent directory.
    mkdir(dir.file("sub").c_str(), 0755);
    // 1050 bytes are the 50-byte head and five whole boards (50 + 5 * 200). The start is a valid
    // working file, so only the length can give it away.
    put(dir.file("short.bin"), working_file().substr(0, 1050));
    // This starts from the same working file, FFh included, so a diff against ZOK.BE2 reports the
    // two head bytes alone, while a check also reports the FFh and the pack's differing board 3.
    std::string odd = working_file();
    odd[4] = 'q';
    // Byte 49 is the 1Ah that ends the head, right after the 49 characters of the header text, and
    // is reported apart from the header.
    odd[49] = '\0';
    put(dir.file("odd.be2"), odd);
    mkdir(dir.file("packdir").c_str(), 0755);
    put(dir.file("packdir/ZOK.BED"), pack_file());
    for (int n = 0; n < 10; ++n) {
        // ZOK2.BED gets board 7's cells: column 7 of row 19 holds 8 instead of column 2 holding 3.
        // Diff therefore shows the 8 as [08], not as #, because board 2's own filled value is 3.
        // ZOK5.BED is left out, for the check that names it as missing and the pack that must
        // refuse.
        if (n != 5) put(dir.file("packdir/" + board_name(n)), editor_board(n == 2 ? 7 : n));
    }
    // The misspelt word opens the third line, which is where the expected position 3:1 comes from.
    put(dir.file("bad.txt"), "# a text\nworking file\nhaed \"x\"\n");
}

// One run of the tool and all it must produce. The table fills the members by position, so their
// order here is part of every row.
struct command_case {
    const char* title;
    std::vector<std::string> args;
    std::string out, err;
    int status;
    // Extra NAME=value entries for the run. The default lets a row end at its status; the UTF-8
    // locale case sets it to get the dot and shade characters instead of "." and "#".
    std::vector<std::string> environment = {};
};

const std::string export_usage = "usage: zokboards export FILE [-o TEXT]\n";

// The statuses follow a pattern that new rows should keep: 2 for a mistake in the command line, 1
// for a file that cannot be used or a check that finds something odd. Diff differs: 1 means the
// files differ, and 2 that they could not be compared, even when one is merely missing.
std::vector<command_case> cases() {
    return {
        {"version", {"--version"}, "zokboards 0.7\n", "", 0},
        {"no command",
         {},
         "",
         "zokboards: no command\nusage: zokboards show|export|import|link|diff|check|split|pack|"
         "png ... (zokboards --help)\n",
         2},
        {"unknown command",
         {"frob"},
         "",
         "zokboards: unknown command 'frob'\nusage: zokboards show|export|import|link|diff|check|"
         "split|pack|png ... (zokboards --help)\n",
         2},
        {"missing operand", {"export"}, "", "zokboards: missing operand\n" + export_usage, 2},
        {"too many operands",
         {"export", "a", "b"},
         "",
         "zokboards: too many operands\n" + export_usage,
         2},
        {"unknown option",
         {"export", "ZOK.BE2", "-x"},
         "",
         "zokboards: unknown option '-x'\n" + export_usage,
         2},
        {"an option of another command",
         {"export", "ZOK.BE2", "--board", "3"},
         "",
         "zokboards: unknown option '--board'\n" + export_usage,
         2},
        {"option without its value",
         {"export", "ZOK.BE2", "-o"},
         "",
         "zokboards: '-o' wants a value\n" + export_usage,
         2},
        {"board number out of range",
         {"show", "--board", "12"},
         "",
         "zokboards: --board wants a board number 0-9, not '12'\nusage: zokboards show "
         "[--board N] [FILE...]\n",
         2},
        {"png without its output",
         {"png", "ZOK.BE2"},
         "",
         "zokboards: png wants -o OUT.png\nusage: zokboards png FILE -o OUT.png\n",
         2},
        {"missing file",
         {"show", "nothing-here"},
         "",
         "zokboards: nothing-here: No such file or directory\n",
         1},
        {"directory", {"export", "sub"}, "", "zokboards: sub: Is a directory\n", 1},
        {"file of another length",
         {"show", "short.bin"},
         "",
         "zokboards: short.bin: 1050 bytes: not a working or pack file (2050 bytes) or a board "
         "file (200 bytes)\n",
         1},
        {"one board of the working file here",
         {"show", "--board", "3"},
         "ZOK.BE2: working file\nboard 3\n" + rows({{0, "#........."}, {19, "...#......"}}, "."),
         "",
         0},
        {"a board file",
         {"show", "ZOK3.BED"},
         "ZOK3.BED: board file\nboard 3\n" + rows({{19, "...#......"}}, "."),
         "",
         0},
        {"a board file in a UTF-8 locale",
         {"show", "ZOK1.BED"},
         "ZOK1.BED: board file\nboard 1\n" +
             rows({{19, "\u00B7\u2592\u00B7\u00B7\u00B7\u00B7\u00B7\u00B7\u00B7\u00B7"}}, "\u00B7"),
         "",
         0,
         {"LC_ALL=C.UTF-8"}},
        {"another board than the board file's",
         {"show", "--board", "4", "ZOK3.BED"},
         "",
         "zokboards: ZOK3.BED: a board file of board 3, not of board 4\n",
         1},
        {"export of a board file",
         {"export", "ZOK3.BED"},
         "# ZOK3.BED as text (zokboards export; see zokboards(5))\nboard file\n\nboard 3\n" +
             rows({{19, "...#......"}}, ".", "|"),
         "",
         0},
        {"diff of the working file and the pack",
         {"diff", "ZOK.BE2", "ZOK.BED"},
         "board 3 column 0 row 0: [FF] -> .\n",
         "",
         1},
        {"diff of heads",
         {"diff", "ZOK.BE2", "odd.be2"},
         "head byte 4: \"Q\" -> \"q\"\nhead byte 49: \"\\x1A\" -> \"\\x00\"\n",
         "",
         1},
        {"diff of equal files", {"diff", "ZOK.BED", "packdir/ZOK.BED"}, "", "", 0},
        {"diff of two board files",
         {"diff", "ZOK2.BED", "packdir/ZOK2.BED"},
         "board 2 column 2 row 19: # -> .\nboard 2 column 7 row 19: . -> [08]\n",
         "",
         1},
        {"diff of a set and a board file",
         {"diff", "ZOK.BE2", "ZOK3.BED"},
         "",
         "zokboards: ZOK.BE2 is a working file, ZOK3.BED a board file: they do not compare\n",
         2},
        {"diff with a missing file",
         {"diff", "ZOK.BE2", "gone"},
         "",
         "zokboards: gone: No such file or directory\n",
         2},
        {"check of a good board file",
         {"check", "ZOK3.BED"},
         "ZOK3.BED: board file of board 3, 200 bytes\nZOK3.BED: nothing odd\n",
         "",
         0},
        {"check of the working file",
         {"check", "ZOK.BE2"},
         "ZOK.BE2: working file, 2050 bytes\n"
         "  board 3 column 0 row 0: [FF], a value the editor never writes there\n"
         "  the pack file ZOK.BED holds other boards: 3\n"
         "ZOK.BE2: 2 things odd\n",
         "",
         1},
        {"check of a spoilt head",
         {"check", "odd.be2"},
         "odd.be2: working file, 2050 bytes\n"
         "  header: byte 4 is \"q\" where the editor writes \"Q\" (1 byte differs)\n"
         "  byte 49 is \"\\x00\" where the editor writes \"\\x1A\"\n"
         "  board 3 column 0 row 0: [FF], a value the editor never writes there\n"
         "  the pack file ZOK.BED holds other boards: 3\n"
         "odd.be2: 4 things odd\n",
         "",
         1},
        {"check of a pack and its board files",
         {"check", "packdir/ZOK.BED"},
         "packdir/ZOK.BED: pack file, 2050 bytes\n"
         "  the board file packdir/ZOK2.BED holds another board 2\n"
         "  missing beside it, so that F10 would refuse to pack: packdir/ZOK5.BED\n"
         "packdir/ZOK.BED: 2 things odd\n",
         "",
         1},
        {"check of a file of another length and a missing one",
         {"check", "short.bin", "gone"},
         "short.bin: 1050 bytes: not a working or pack file (2050 bytes) or a board file (200 "
         "bytes)\n",
         "zokboards: gone: No such file or directory\n",
         1},
        {"import of a text with a mistake",
         {"import", "bad.txt", "-o", "new.be2"},
         "",
         "zokboards: bad.txt:3:1: expected \"head\", found 'h'; nothing written\n",
         1},
        {"split of a board file",
         {"split", "ZOK3.BED"},
         "",
         "zokboards: ZOK3.BED: a board file: only a working or pack file splits\n",
         1},
        {"pack with a board file missing",
         {"pack", "packdir"},
         "",
         "zokboards: packdir/ZOK5.BED: No such file or directory (packdir/ZOK.BED not written)\n",
         1},
    };
}

class Commands : public testing::TestWithParam<command_case> {};

TEST_P(Commands, PrintExactlyAndExitWithTheirStatus) {
    const command_case& c = GetParam();
    // Each case gets its own directory, so nothing that one command writes can change what another
    // one sees.
    ScratchDir dir;
    lay_out_cases(dir);
    zokboards_result r = run_zokboards(dir.path(), c.args, c.environment);
    // These are EXPECT and not ASSERT checks, so a failing case shows its output, its errors and
    // its status together.
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.status, c.status);
    std::string unwritten;
    // Checked after every case, though only the import case names this file: read() returns false
    // when the file cannot be opened, which here means that the refused import left none behind.
    EXPECT_FALSE(dir.read("new.be2", &unwritten)) << "a refused text was written";
}

// GoogleTest wants parameter names that are unique within the suite and made of letters, digits
// and underscores, so two titles must not turn into the same name.
std::string case_name(const testing::TestParamInfo<command_case>& info) {
    return param_names::as_test_name(info.param.title);
}

INSTANTIATE_TEST_SUITE_P(Table, Commands, testing::ValuesIn(cases()), case_name);

// Help is asked for, so it goes to standard output with status 0, before or after a command, in
// lines that an 80-column terminal shows unwrapped.
TEST(Help, ListsEveryCommandOnStandardOutput) {
    // The directory stays empty: help must work without any of the editor's files.
    ScratchDir dir;
    // "pack --help" gives no operand, yet must print the help with status 0 and not a usage error.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--help"}, {"-h"}, {"pack", "--help"}}) {
        zokboards_result r = run_zokboards(dir.path(), args);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
        // A line of 79 bytes passes and one of 80 is returned, so a failure prints the very lines
        // that are too long.
        EXPECT_EQ(lines_wider_than(r.out, 79), "");
        for (const char* command :
             {"show", "export", "import", "link", "diff", "check", "split", "pack", "png"}) {
            // The newline, two spaces and trailing space match only a command that starts its own
            // line of the list; a mention inside "show|export|import" does not count.
            EXPECT_NE(r.out.find(std::string("\n  ") + command + " "), std::string::npos)
                << command;
        }
    }
}

}  // namespace
