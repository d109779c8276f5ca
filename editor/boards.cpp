// The board store and the operations that move boards between memory and the working file, the
// board files and the pack file.
#include "editor/boards.h"

#include <cstring>

#include "editor/unread_working_file.h"

#include "console/console.h"
#include "pc/files.h"
#include "pc/pc.h"

struct board_store board_store;
i16 current_board = 0;
bool working_file_unread = false;

namespace {

const char header_text[] = "ZOK QUIBAR Version 0.7 -- Program / Pelmarostevin";
const u16 header_length = 49;  // the text alone: its terminating zero never reaches a file
const u8 end_of_text = 0x1A;
const char working_file_name[] = "ZOK.BE2";
const char pack_file_name[] = "ZOK.BED";
const char board_file_template[] = "ZOK0.BED";
const u16 digit_index = 3;
const u16 boards_size = sizeof board_store.boards;
const char failure_message[] = "File Creation is failed! Check your disk!";

void report_failure() { pc_write_stdout(failure_message, sizeof failure_message - 1); }

// The name of board file n: the template's digit raised by n.
void board_file_name(i16 n, char* name) {
    std::memcpy(name, board_file_template, sizeof board_file_template);
    name[digit_index] = static_cast<char>(name[digit_index] + n);
}

// A failed write sticks to the stream, so the commit at the end reports it.
void write_header(int file) {
    pc_write(file, header_text, header_length);
    pc_write(file, &end_of_text, 1);
}

// The rest of the working file after its file was opened: the header, the boards, the commit.
void write_working_file(int file) {
    write_header(file);
    pc_write(file, board_store.boards, boards_size);
    if (!pc_commit(file)) report_failure();
}

// A board file shorter than a board leaves the cells it lacks empty. False on a read error.
bool read_board_file(int file, u8* board) {
    std::memset(board, 0, board_size);
    pc_read(file, board, board_size);
    bool read = !pc_read_failed(file);
    pc_close(file);
    return read;
}

}  // namespace

// The scratch board keeps what it shows: only the ten boards are emptied.
void clear_boards() { std::memset(board_store.boards, 0, sizeof board_store.boards); }

void create_working_file() {
    int file = pc_begin_write(working_file_name);
    if (file < 0) {
        report_failure();
        return;
    }
    clear_boards();
    working_file_unread = false;
    write_working_file(file);
}

void load_working_file() {
    int file = pc_open_read(working_file_name);
    if (file == pc_file_missing) {
        create_working_file();  // reports its own failure; a blank file made is no failure
        return;
    }
    // It is there but cannot be read: left alone rather than replaced by a blank one, and by
    // no save either.
    working_file_unread = file < 0;
    if (file >= 0) {
        pc_seek(file, header_length + 1);
        pc_read(file, board_store.boards, boards_size);
        working_file_unread = pc_read_failed(file);
        pc_close(file);
        if (working_file_unread) clear_boards();  // not half of it
    }
    if (working_file_unread) report_failure();
}

void load_board_file(i16 n) {
    char name[sizeof board_file_template];
    board_file_name(n, name);
    int file = pc_open_read(name);
    if (file < 0 || !read_board_file(file, board_store.scratch_board)) report_failure();
}

void save_working_file() {
    if (working_file_unread) {
        report_failure();
        return;
    }
    int file = pc_begin_write(working_file_name);
    if (file < 0) {
        report_failure();
        return;
    }
    write_working_file(file);
}

void export_board_files() {
    char name[sizeof board_file_template];
    for (i16 n = 0; n < board_count; ++n) {
        board_file_name(n, name);
        int file = pc_begin_write(name);
        if (file < 0) {
            report_failure();
            return;
        }
        pc_write(file, board_store.boards[n], board_size);
        if (!pc_commit(file)) {
            report_failure();
            return;
        }
    }
}

void build_pack_file() {
    int pack = pc_begin_write(pack_file_name);
    if (pack < 0) {
        report_failure();
        return;
    }
    write_header(pack);
    char name[sizeof board_file_template];
    for (i16 n = 0; n < board_count; ++n) {
        board_file_name(n, name);
        int file = pc_open_read(name);
        if (file < 0 || !read_board_file(file, board_store.scratch_board)) {
            // An incomplete pack would be worse than the one already on disk.
            report_failure();
            pc_abandon(pack);
            return;
        }
        pc_write(pack, board_store.scratch_board, board_size);
    }
    if (!pc_commit(pack)) report_failure();
}
