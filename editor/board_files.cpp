// The layouts of the working file, the board files and the pack file, read and written by name.
#include "editor/board_files.h"

#include <cstring>

namespace {

// Two layout routines do the single-file transfers: one opens a file, reads two parts in order and
// closes it, the other begins a write, puts out both parts and commits. A board file goes through
// them as a first part alone. build_pack writes its file piece by piece instead, with one board in
// memory at a time. Failure results pass back to the caller, and stopped_at_board_file tells which
// board file ended a run over the ten.
const char board_file_template[] = "ZOK0.BED";
const std::size_t digit_index = 3;

using u8 = std::uint8_t;

}  // namespace

int read_board_layout(const char* name, u8* first, std::size_t first_size, u8* rest,
                      std::size_t rest_size) {
    int file = pc_open_read(name);
    if (file < 0) return file;
    // A board file shorter than a board leaves the cells it lacks empty; a set keeps the rest.
    if (rest == nullptr) std::memset(first, 0, first_size);
    pc_read(file, first, first_size);
    pc_read(file, rest, rest_size);  // nothing at all for a count of 0
    // Asked once, after both reads and before pc_close ends the use of the handle.
    bool failed = pc_read_failed(file);
    pc_close(file);
    return failed ? board_file_not_read : board_file_done;
}

int write_board_layout(const char* name, const u8* first, std::size_t first_size, const u8* rest,
                       std::size_t rest_size) {
    int file = pc_begin_write(name);
    if (file < 0) return file;
    pc_write(file, first, first_size);
    pc_write(file, rest, rest_size);  // nothing at all for a count of 0
    return pc_commit(file) ? board_file_done : board_file_not_written;
}

namespace {

// The standard head, then ten empty boards: in one piece, so that it goes in one write.
int write_blank_set_to(int file) {
    if (file < 0) return file;
    static u8 blank_set[board_set_size];
    std::memcpy(blank_set, standard_head, head_size);
    pc_write(file, blank_set, board_set_size);
    return pc_commit(file) ? board_file_done : board_file_not_written;
}

}  // namespace

int write_blank_set(const char* name) { return write_blank_set_to(pc_begin_write(name)); }

int write_first_blank_set(const char* name) {
    return write_blank_set_to(pc_begin_write_expendable(name));
}

const u8 standard_head[head_size] = {
    'Z', 'O', 'K', ' ', 'Q', 'U', 'I', 'B', 'A', 'R', ' ', 'V', 'e', 'r', 's', 'i', 'o',
    'n', ' ', '0', '.', '7', ' ', '-', '-', ' ', 'P', 'r', 'o', 'g', 'r', 'a', 'm', ' ',
    '/', ' ', 'P', 'e', 'l', 'm', 'a', 'r', 'o', 's', 't', 'e', 'v', 'i', 'n', 0x1A};
const char working_file_name[] = "ZOK.BE2";
std::int16_t stopped_at_board_file = -1;
const char pack_file_name[] = "ZOK.BED";

void board_file_name(std::int16_t n, char* name) {
    std::memcpy(name, board_file_template, sizeof board_file_template);
    // n has to be 0 to 9: 7 turns '0' into '7' and gives ZOK7.BED, while 10 would give a colon.
    name[digit_index] = static_cast<char>(name[digit_index] + n);
}

int read_board_file(const char* name, u8* board) {
    return read_board_layout(name, board, board_size, nullptr, 0);
}

int write_board_files(const u8 (*boards)[board_size]) {
    stopped_at_board_file = -1;
    char name[board_file_name_size];
    for (std::int16_t n = 0; n < board_count; ++n) {
        board_file_name(n, name);
        int result = write_board_file(name, boards[n]);
        if (result != board_file_done) {
            stopped_at_board_file = n;
            return result;
        }
    }
    return board_file_done;
}

int build_pack(const char* pack_name, u8* scratch) {
    // Reset before the pack is opened, so that a failure of the pack itself is not blamed on a
    // board file from an earlier run.
    stopped_at_board_file = -1;
    int pack = pc_begin_write(pack_name);
    if (pack < 0) return pack;
    pc_write(pack, standard_head, head_size);
    char name[board_file_name_size];
    for (std::int16_t n = 0; n < board_count; ++n) {
        board_file_name(n, name);
        int result = read_board_file(name, scratch);
        if (result != board_file_done) {
            // An incomplete pack would be worse than the one already on disk.
            pc_abandon(pack);
            stopped_at_board_file = n;
            return result;
        }
        // A full board_size goes out even for a short board file, whose missing cells were zeroed,
        // so board n starts at byte 50 + n * 200: board 3 at 650.
        pc_write(pack, scratch, board_size);
    }
    return pc_commit(pack) ? board_file_done : board_file_not_written;
}
