// Boards as text, side by side.
#include "zokboards/board_view.h"

// Where the C library tells no locale's character set (Windows), the boards show in ASCII, which
// every console shows the same.
#if __has_include(<langinfo.h>)
#include <langinfo.h>
#include <strings.h>
#define ZOKBOARDS_LOCALE_CODESET 1
#endif

#include <vector>

namespace {

const int boards_per_band = 5;
const char gap[] = "  ";

void append_row(std::string* out, const std::uint8_t* board, int row, const cell_looks& looks) {
    for (int c = 0; c < board_columns; ++c) {
        *out += board[row * board_columns + c] != 0 ? looks.filled : looks.empty;
    }
}

// One band: the numbers over the boards, then their rows side by side.
void append_band(std::string* out, const boards_in_file& boards, const std::vector<int>& which,
                 const cell_looks& looks) {
    std::string labels;
    for (std::size_t i = 0; i < which.size(); ++i) {
        std::string label = "board " + std::to_string(boards.number_of(which[i]));
        // The width is that of one board row plus the gap, with sizeof less one to leave out the
        // terminating zero, so each number starts over the first cell of its board. The last label
        // stays unpadded and leaves no trailing blanks.
        if (i + 1 < which.size()) label.resize(board_columns + sizeof gap - 1, ' ');
        labels += label;
    }
    *out += labels + '\n';
    for (int row = 0; row < board_rows; ++row) {
        for (std::size_t i = 0; i < which.size(); ++i) {
            if (i > 0) *out += gap;
            append_row(out, boards.boards[which[i]], row, looks);
        }
        *out += '\n';
    }
}

}  // namespace

cell_looks looks_of_locale() {
#ifdef ZOKBOARDS_LOCALE_CODESET
    const char* codeset = nl_langinfo(CODESET);
    if (codeset && (strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "utf8") == 0)) {
        return {"\u2592", "\u00B7"};
    }
#endif
    return {"#", "."};
}

std::string show_boards(const boards_in_file& boards, const cell_looks& looks, int only) {
    std::string out;
    std::vector<int> band;
    for (int i = 0; i < boards.count(); ++i) {
        // The band holds indexes into boards.boards, while only is a board number. For a board
        // file of board 3 the index is 0 and the number 3.
        if (only >= 0 && boards.number_of(i) != only) continue;
        band.push_back(i);
        if (static_cast<int>(band.size()) == boards_per_band) {
            if (!out.empty()) out += '\n';
            append_band(&out, boards, band, looks);
            band.clear();
        }
    }
    // A band that never filled up, such as the single board of a board file or of --board. When no
    // board matches, the result is empty.
    if (!band.empty()) {
        if (!out.empty()) out += '\n';
        append_band(&out, boards, band, looks);
    }
    return out;
}
