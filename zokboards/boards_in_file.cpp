// Loading any of the three kinds of file, and the names that go with them.
#include "zokboards/boards_in_file.h"

#include <cerrno>
#include <cstring>

#include "zokboards/streams.h"

namespace {

// Loads a board file by measuring it first and then handing it to the reader for its length, a
// whole set or a single board. The name is looked at only after a successful read, to tell a pack
// from a working file or to number a single board. The kind is set on success alone, so a failed
// load leaves it as it was.
std::string base_name(const std::string& path) {
    std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Only a is raised to capitals, so b must be given in capitals. Plain ASCII arithmetic keeps the
// result the same in any locale.
bool same_letters(const std::string& a, const char* b) {
    if (a.size() != std::strlen(b)) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char c = a[i] >= 'a' && a[i] <= 'z' ? static_cast<char>(a[i] - 'a' + 'A') : a[i];
        if (c != b[i]) return false;
    }
    return true;
}

// The value the editor writes into board n is n + 1: the most common of those values among the
// filled cells names the board.
int number_from_cells(const std::uint8_t* board) {
    int votes[board_count] = {};
    for (int i = 0; i < board_size; ++i) {
        if (board[i] >= 1 && board[i] <= board_count) ++votes[board[i] - 1];
    }
    int best = 0;
    // A tie goes to the lower number, and a board without a single vote gives 0. Three cells of 4
    // and two of 7 make votes[3] = 3 and votes[6] = 2, so the answer is 3.
    for (int n = 1; n < board_count; ++n) {
        if (votes[n] > votes[best]) best = n;
    }
    return best;
}

// The measuring stops one byte past a set, so a length above board_set_size is no true length and
// is not quoted.
std::string length_reason(std::size_t length) {
    if (length > board_set_size) return "longer than 2050 bytes: not a working, pack or board file";
    return std::to_string(length) + " bytes: not a working or pack file (2050 bytes) or a board " +
           "file (200 bytes)";
}

}  // namespace

std::string usual_name(file_kind kind, int number) {
    if (kind == file_kind::working) return working_file_name;
    if (kind == file_kind::pack) return pack_file_name;
    char name[16];
    board_file_name(static_cast<std::int16_t>(number), name);
    return name;
}

const char* kind_words(file_kind kind) {
    switch (kind) {
    case file_kind::working:
        return "working file";
    case file_kind::pack:
        return "pack file";
    default:
        return "board file";
    }
}

int number_in_name(const std::string& path) {
    std::string base = base_name(path);
    // The size test comes first, so that base[3] exists. For "zok3.bed" the digit is swapped for
    // '0', the rest matches the pattern, and 3 is returned.
    if (base.size() != 8 || base[3] < '0' || base[3] > '9') return -1;
    std::string letters = base;
    letters[3] = '0';
    return same_letters(letters, "ZOK0.BED") ? base[3] - '0' : -1;
}

bool load_boards(const std::string& path, boards_in_file* out, std::string* why,
                 bool* wrong_length) {
    if (wrong_length) *wrong_length = false;
    std::size_t length = 0;
    if (!length_up_to(path, board_set_size + 1, &length, why)) return false;
    // The failure reason is read from errno, so an old value must not linger.
    errno = 0;
    if (length == board_set_size) {
        if (read_board_set(path.c_str(), out->head, out->boards) != board_file_done) {
            *why = file_failure_reason();
            return false;
        }
        out->kind =
            same_letters(base_name(path), pack_file_name) ? file_kind::pack : file_kind::working;
        return true;
    }
    if (length != board_size) {
        *why = length_reason(length);
        if (wrong_length) *wrong_length = true;
        return false;
    }
    if (read_board_file(path.c_str(), out->boards[0]) != board_file_done) {
        *why = file_failure_reason();
        return false;
    }
    out->kind = file_kind::board;
    // A board file has no head; bytes left from an earlier load into the same struct would pass
    // for one.
    std::memset(out->head, 0, sizeof out->head);
    int named = number_in_name(path);
    out->number = named >= 0 ? named : number_from_cells(out->boards[0]);
    return true;
}
