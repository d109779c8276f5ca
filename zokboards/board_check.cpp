// The checks of one file, and of the files of the editor's directory beside it.
#include "zokboards/board_check.h"

#include <cerrno>
#include <cstring>

#include "zokboards/board_diff.h"
#include "zokboards/board_text.h"

namespace {

// Cells with unusual values are listed up to this many a file, then counted.
const int listed_cells = 10;

// The slash stays on the end, so that a file name can be appended as it is: "a/b/X" gives "a/b/",
// and a bare name gives the empty string, which leaves the name relative to the current directory.
std::string directory_of(const std::string& path) {
    std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// Gathers the findings on one file. The report belongs to the caller and is appended to; odd is
// the running count that check_file turns into its closing line and its result.
struct checker {
    std::string* report;
    int odd = 0;

    // Writes a line without counting it, for things worth telling that are not odd in the checked
    // file itself.
    void note(const std::string& line) { *report += "  " + line + "\n"; }
    void odd_thing(const std::string& line) {
        note(line);
        ++odd;
    }

    // The loop's differences make one odd thing however many bytes they touch: the first is quoted
    // and the rest are counted. With bytes 3 and 7 changed the line names byte 3 and says 2 bytes
    // differ.
    void check_head(const boards_in_file& b) {
        int first = -1, differ = 0;
        for (int i = 0; i < header_length; ++i) {
            if (b.head[i] == standard_head[i]) continue;
            if (first < 0) first = i;
            ++differ;
        }
        if (differ > 0) {
            odd_thing("header: byte " + std::to_string(first) + " is \"" +
                      head_text(&b.head[first], 1) + "\" where the editor writes \"" +
                      head_text(&standard_head[first], 1) + "\" (" + std::to_string(differ) +
                      (differ == 1 ? " byte differs)" : " bytes differ)"));
        }
        // This byte lies just past the loop's range and is counted on its own, so a head can add
        // two odd things at most.
        if (b.head[header_length] != standard_head[header_length]) {
            odd_thing("byte 49 is \"" + head_text(&b.head[header_length], 1) +
                      "\" where the editor writes \"\\x1A\"");
        }
    }

    void check_cells(const boards_in_file& b) {
        int unusual = 0;
        for (int n = 0; n < b.count(); ++n) {
            int number = b.number_of(n);
            for (int cell = 0; cell < board_size; ++cell) {
                std::uint8_t v = b.boards[n][cell];
                // An empty cell is 0 and a filled one is the board's number plus one, so board 3
                // may hold 0 and 4; a 5 there is unusual, though it is the filled value of board
                // 4.
                if (v == 0 || v == number + 1) continue;
                // The count goes on past the limit, because the summary below needs the full
                // total.
                if (++unusual > listed_cells) continue;
                odd_thing("board " + std::to_string(number) + " column " +
                          std::to_string(cell % board_columns) + " row " +
                          std::to_string(cell / board_columns) + ": " + cell_text(v, number) +
                          ", a value the editor never writes there");
            }
        }
        if (unusual > listed_cells) {
            int more = unusual - listed_cells;
            odd_thing("and " + std::to_string(more) + " more " + (more == 1 ? "cell" : "cells") +
                      " with values the editor never writes");
            // The summary line has already counted as one, so the rest is added here. With 13
            // unusual cells, 10 are listed, more is 3, and 10 + 1 + 2 brings odd to 13.
            odd += more - 1;
        }
    }

    // The other set beside this one: the pack beside a working file, and the other way round.
    void check_other_set(const std::string& path, const boards_in_file& b) {
        bool pack = b.kind == file_kind::pack;
        std::string other = directory_of(path) + (pack ? working_file_name : pack_file_name);
        boards_in_file o;
        std::string why;
        if (!load_boards(other, &o, &why)) {
            // A neighbour that does not exist is normal and passes in silence; one that cannot be
            // loaded is noted but not counted. errno has to be looked at before another call can
            // change it.
            if (errno != ENOENT) note(other + ": " + why);
            return;
        }
        std::string boards = differing_boards(b, o);
        if (!boards.empty()) {
            odd_thing(std::string(pack ? "the working file " : "the pack file ") + other +
                      " holds other boards: " + boards);
        }
    }

    // Compares each board of the pack with the board file of the same number. Absent files are
    // collected first and judged after the loop, since their meaning depends on whether any board
    // file was there.
    void check_board_files(const std::string& path, const boards_in_file& b) {
        std::string missing;
        int present = 0;
        std::string directory = directory_of(path);
        for (int n = 0; n < board_count; ++n) {
            char name[16];
            board_file_name(static_cast<std::int16_t>(n), name);
            std::string board_path = directory + name;
            boards_in_file f;
            std::string why;
            if (!load_boards(board_path, &f, &why)) {
                if (errno == ENOENT) {
                    missing += (missing.empty() ? "" : ", ") + board_path;
                } else {
                    // A file that is there but cannot be loaded still counts as present, so that
                    // missing neighbours are reported even when no board file could be read.
                    ++present;
                    odd_thing(board_path + ": " + why);
                }
                continue;
            }
            ++present;
            // A board file has its single board at index 0, whatever its number, while the pack
            // has it at index n.
            if (std::memcmp(f.boards[0], b.boards[n], board_size) != 0) {
                odd_thing("the board file " + board_path + " holds another board " +
                          std::to_string(n));
            }
        }
        // Without any board files beside it a pack file is just a file that was handed on.
        if (present > 0 && !missing.empty()) {
            // All the missing files together make one odd thing.
            odd_thing("missing beside it, so that F10 would refuse to pack: " + missing);
        }
    }
};

}  // namespace

int check_file(const std::string& path, std::string* report) {
    boards_in_file b;
    std::string why;
    bool wrong_length = false;
    if (!load_boards(path, &b, &why, &wrong_length)) {
        *report += path + ": " + why + "\n";
        // A wrong length is itself a finding and counts as one odd thing; -1 is kept for a file
        // that could not be loaded for another reason. Either way there is no content to check
        // further.
        return wrong_length ? 1 : -1;
    }
    *report += path + ": " + kind_words(b.kind);
    if (b.kind == file_kind::board) *report += " of board " + std::to_string(b.number);
    *report += b.kind == file_kind::board ? ", 200 bytes\n" : ", 2050 bytes\n";
    checker c{report};
    // A board file has no head and no other set to be compared with, so its cells are all that is
    // checked.
    if (b.kind != file_kind::board) c.check_head(b);
    c.check_cells(b);
    if (b.kind != file_kind::board) c.check_other_set(path, b);
    if (b.kind == file_kind::pack) c.check_board_files(path, b);
    if (c.odd == 0) {
        *report += path + ": nothing odd\n";
    } else {
        *report +=
            path + ": " + std::to_string(c.odd) + (c.odd == 1 ? " thing" : " things") + " odd\n";
    }
    return c.odd;
}
