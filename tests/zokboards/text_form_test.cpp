// The text form: any file of the right length comes back byte for byte through its text, and a
// text with a mistake is refused with the line, the column and what that place expected.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "tests/param_names.h"
#include "tests/scratch_dir.h"
#include "tests/zokboards/board_fixtures.h"
#include "tests/zokboards/zokboards_run.h"
#include "zokboards/board_text.h"

namespace {

using board_fixtures::random_bytes;

// A board file has no head, and its single board goes into boards[0] whatever its number is; the
// number is kept apart. The other two kinds fill the head and all ten boards. The bytes must be as
// long as the kind needs.
boards_in_file from_bytes(const std::string& bytes, file_kind kind, int number) {
    boards_in_file b;
    b.kind = kind;
    b.number = number;
    if (kind == file_kind::board) {
        std::memcpy(b.boards[0], bytes.data(), board_size);
    } else {
        std::memcpy(b.head, bytes.data(), head_size);
        std::memcpy(b.boards, bytes.data() + head_size, board_count * board_size);
    }
    return b;
}

// The reverse of from_bytes. It picks the layout by the kind, so a kind read back wrongly would
// show up as a wrong length too.
std::string to_bytes(const boards_in_file& b) {
    if (b.kind == file_kind::board)
        return std::string(reinterpret_cast<const char*>(b.boards[0]), 200);
    return std::string(reinterpret_cast<const char*>(b.head), head_size) +
           std::string(reinterpret_cast<const char*>(b.boards), 2000);
}

TEST(TextForm, EveryContentComesBackByteForByte) {
    std::mt19937 random(19);
    for (int run = 0; run < 2000; ++run) {
        // The kind changes with every run and the number with every third, so each kind meets
        // every number from 0 to 9: runs 0 to 2 have number 0, runs 3 to 5 number 1. The cast
        // relies on the three kinds having the values 0 to 2.
        file_kind kind = static_cast<file_kind>(run % 3);
        int number = (run / 3) % 10;
        std::string bytes = random_bytes(&random, kind == file_kind::board ? 200 : 2050);
        std::string text = boards_to_text(from_bytes(bytes, kind, number), "random");
        boards_in_file back;
        text_error error;
        ASSERT_TRUE(text_to_boards(text, &back, &error))
            << "run " << run << ": " << error.line << ":" << error.column << ": " << error.what;
        ASSERT_EQ(to_bytes(back), bytes) << "run " << run;
        EXPECT_EQ(back.kind, kind);
        // The number is compared for a board file only, since a working or pack file holds all ten
        // boards and has no number of its own.
        if (kind == file_kind::board) {
            EXPECT_EQ(back.number, number);
        }
    }
}

// The editor's values take one character a cell, so that a line diff shows the cell.
TEST(TextForm, EditorValuesTakeOneCharacterACell) {
    boards_in_file b = from_bytes(board_fixtures::pack_file(), file_kind::pack, 0);
    std::string text = boards_to_text(b, "ZOK.BED");
    EXPECT_NE(text.find("|....#.....|\n"), std::string::npos);  // board 4's value 5
    // A '[' would mean that some cell was written in the [HH] form, which takes four characters
    // and would shift the rest of its row.
    EXPECT_EQ(text.find('['), std::string::npos);
}

// The comment names the file without its directory, so that the text of one file is the same
// wherever it is read from (git's textconv reads it from a new temporary directory each time).
TEST(TextForm, CommentNamesTheFileWithoutItsDirectory) {
    boards_in_file b = from_bytes(board_fixtures::pack_file(), file_kind::pack, 0);
    const std::string first_line = "# ZOK.BED as text (zokboards export; see zokboards(5))\n";
    for (const char* source : {"ZOK.BED", "game/ZOK.BED", "/tmp/git-blob-Ab12Cd/ZOK.BED"}) {
        // Only the first line is compared, so the check does not depend on the boards that follow
        // it.
        EXPECT_EQ(boards_to_text(b, source).compare(0, first_line.size(), first_line), 0) << source;
    }
}

// Through the real program and real files: export, then import, gives the same file.
TEST(TextForm, ExportThenImportGivesTheFileBack) {
    ScratchDir dir;
    std::mt19937 random(7);
    const char* names[] = {"ZOK.BE2", "ZOK.BED", "ZOK6.BED", "other.bin"};
    for (int run = 0; run < 12; ++run) {
        std::string name = names[run % 4];
        // ZOK6.BED gets the 200 bytes of a board. other.bin gets 200 bytes in runs 3 and 11 and
        // 2050 in run 7, so a name that says nothing about the kind is tried with both lengths.
        std::string bytes = random_bytes(&random, run % 4 == 2 || run % 8 == 3 ? 200 : 2050);
        board_fixtures::put(dir.file(name), bytes);
        zokboards_result exported = run_zokboards(dir.path(), {"export", name, "-o", "t.txt"});
        ASSERT_EQ(exported.status, 0) << exported.err;
        // Every run writes to the same name, back, so from the second run on the import also has
        // to replace an older file, sometimes one of another length.
        zokboards_result imported = run_zokboards(dir.path(), {"import", "t.txt", "-o", "back"});
        ASSERT_EQ(imported.status, 0) << imported.err;
        std::string back;
        ASSERT_TRUE(dir.read("back", &back));
        EXPECT_EQ(back, bytes) << name;
    }
}

// Without -o the file gets the name its kind has in the editor's directory; "-" is standard input.
TEST(TextForm, ImportFromStandardInputNamesTheFileByItsKind) {
    ScratchDir dir;
    std::string board = board_fixtures::editor_board(6);
    // Cell 7 of the first row gets a value the editor does not use, so a cell in the [HH] form
    // passes through standard input as well.
    board[7] = '\xC8';
    std::string text = boards_to_text(from_bytes(board, file_kind::board, 6), "ZOK6.BED");
    zokboards_result r = run_zokboards(dir.path(), {"import", "-"}, {}, text);
    EXPECT_EQ(r.status, 0) << r.err;
    std::string written;
    // The name follows from the text alone, a board file with number 6; nothing on the command
    // line gives it.
    ASSERT_TRUE(dir.read("ZOK6.BED", &written));
    EXPECT_EQ(written, board);
}

// Line and column count from 1 and point at the first character that does not fit, or just past
// the end when the text stops too early.
struct malformed {
    const char* title;
    std::string text;
    int line, column;
    std::string what;
};

const std::string kind = "working file\n";
// The doubled backslash puts the four characters \x1A into the text, which the reader turns into
// one byte. With the 49 characters before it, the head has exactly the 50 bytes required.
const std::string head = "head \"ZOK QUIBAR Version 0.7 -- Program / Pelmarostevin\\x1A\"\n";
const std::string empty_row = "|..........|\n";

std::string empty_rows(int n) {
    std::string rows;
    for (int i = 0; i < n; ++i) rows += empty_row;
    return rows;
}

std::string set_text(int boards) {
    std::string text = kind + head;
    for (int n = 0; n < boards; ++n) text += "board " + std::to_string(n) + "\n" + empty_rows(20);
    return text;
}

// Each message of the reader once, at the place that shows it.
std::vector<malformed> malformed_texts() {
    return {
        {"empty text", "", 1, 1,
         "expected \"working file\", \"pack file\" or \"board file\", found the end of the text"},
        {"only comments", "# nothing\n\n  # more\n", 4, 1,
         "expected \"working file\", \"pack file\" or \"board file\", found the end of the text"},
        {"unknown kind", "  boards file\n", 1, 3,
         "expected \"working file\", \"pack file\" or \"board file\", found 'b'"},
        {"words after a statement", "working file please\n", 1, 14,
         "expected the end of the line, found 'p'"},
        {"head missing", kind + "board 0\n", 2, 1, "expected \"head\", found 'b'"},
        {"head unquoted", kind + "head ZOK\n", 2, 6,
         "expected '\"' opening the head's 50 bytes, found 'Z'"},
        {"head short", kind + "head \"ZOK\"\n", 2, 10,
         "expected 50 bytes in the head (3 so far), found '\"'"},
        {"head cut by the line end", kind + "head \"ZOK\n", 2, 10,
         "expected 50 bytes in the head (3 so far), found the end of the line"},
        {"head long", kind + "head \"" + std::string(50, 'x') + "y\"\n", 2, 57,
         "expected '\"' closing the head after its 50 bytes, found 'y'"},
        {"head escape unknown", kind + "head \"\\n\"\n", 2, 8,
         "expected '\\\\', '\\\"' or 'x' after '\\', found 'n'"},
        {"head escape not hexadecimal", kind + "head \"\\x4G\"\n", 2, 10,
         "expected two hexadecimal digits after '\\x', found 'G'"},
        {"head with a tab", kind + "head \"\t\"\n", 2, 7,
         "expected a printable character or \\xHH in the head, found the byte 09h"},
        {"board out of order", kind + head + "board 1\n", 3, 7, "expected \"board 0\", found '1'"},
        {"board of a board file without its number", "board file\nboard x\n", 2, 7,
         "expected \"board\" and its number 0-9, found 'x'"},
        {"row without its frame", kind + head + "board 0\n..........\n", 4, 1,
         "expected '|' opening row 0 of board 0, found '.'"},
        {"row with a wrong cell", kind + head + "board 0\n" + empty_rows(3) + "|...x......|\n", 7,
         5, "expected a cell: '.', '#' or [HH], found 'x'"},
        {"row too short", kind + head + "board 0\n|.........|\n", 4, 11,
         "expected a cell: '.', '#' or [HH] (10 cells a row), found '|'"},
        {"row too long", kind + head + "board 0\n|...........|\n", 4, 12,
         "expected '|' closing row 0 of board 0 after 10 cells, found '.'"},
        {"cell notation not hexadecimal", kind + head + "board 0\n|[G0].........|\n", 4, 3,
         "expected two hexadecimal digits after '[', found 'G'"},
        {"cell notation unclosed", kind + head + "board 0\n|[FF.........|\n", 4, 5,
         "expected ']' after two hexadecimal digits, found '.'"},
        {"text ends in a board", kind + head + "board 0\n" + empty_rows(19), 23, 1,
         "expected row 19 of board 0, found the end of the text"},
        {"text ends before a board", set_text(9), 192, 1,
         "expected \"board 9\", found the end of the text"},
        {"more after the last board", set_text(10) + "board 10\n", 213, 1,
         "expected the end of the text, found 'b'"},
    };
}

class MalformedText : public testing::TestWithParam<malformed> {};

TEST_P(MalformedText, IsRefusedWithLineColumnAndWhatWasExpected) {
    const malformed& m = GetParam();
    boards_in_file out;
    // A marker that none of the heads in the table begins with. Several texts fail only after a
    // complete head was read, so it would be overwritten if the reader filled the result as it
    // went along instead of once the whole text was accepted.
    out.head[0] = 'K';
    text_error error;
    EXPECT_FALSE(text_to_boards(m.text, &out, &error));
    EXPECT_EQ(error.line, m.line);
    EXPECT_EQ(error.column, m.column);
    EXPECT_EQ(error.what, m.what);
    EXPECT_EQ(out.head[0], 'K') << "a refused text changed the boards";
}

// The titles are sentences with spaces, which GoogleTest does not accept as test names, so they
// are converted; two titles must not become the same name.
std::string malformed_name(const testing::TestParamInfo<malformed>& info) {
    return param_names::as_test_name(info.param.title);
}

INSTANTIATE_TEST_SUITE_P(Table, MalformedText, testing::ValuesIn(malformed_texts()),
                         malformed_name);

// Comments, blank lines, spaces, DOS line ends and lower case hexadecimal all read.
TEST(TextForm, ReadsWhatATextEditorMayLeave) {
    // Line ends are mixed on purpose, with and without a carriage return, and blank lines stand
    // between the statements, one of them after the head.
    std::string text = "# made by hand\r\nworking file  # the kind\r\n\r\n" + head + "\n";
    for (int n = 0; n < 10; ++n) {
        text += "  board " + std::to_string(n) + "\t# board\n";
        // The first row has [ff], one '#' and eight dots: ten cells, though it is longer than a
        // plain row. With the 19 empty rows the board has its twenty.
        text += "|[ff]#........| # first row\r\n" + empty_rows(19);
    }
    boards_in_file b;
    text_error error;
    ASSERT_TRUE(text_to_boards(text, &b, &error))
        << error.line << ":" << error.column << ": " << error.what;
    // Board 4 stands for all ten, which have the same text. Its '#' is read as 5 and '.' as 0,
    // while [ff] gives the byte itself; these are the values the editor's form in the test above
    // is written from.
    EXPECT_EQ(b.boards[4][0], 0xFF);
    EXPECT_EQ(b.boards[4][1], 5);
    EXPECT_EQ(b.boards[4][2], 0);
    // The last of the 50 head bytes, so the escape was read as one byte and nothing before it was
    // lost or added.
    EXPECT_EQ(b.head[49], 0x1A);
}

}  // namespace
