// The board store and the operations that move boards between memory and the working file, the
// board files and the pack file of the current directory, each failure shown with the one message.
#include "editor/boards.h"

#include <cstring>

#include "console/console.h"
#include "editor/board_files.h"
#include "editor/unread_working_file.h"
#include "pc/pc.h"

struct board_store board_store;
i16 current_board = 0;
bool working_file_unread = false;

namespace {

const char failure_message[] = "File Creation is failed! Check your disk!";

void report_failure() { pc_write_stdout(failure_message, sizeof failure_message - 1); }

void report_unless_done(int result) {
    if (result != board_file_done) report_failure();
}

// A file that could not even be opened leaves the boards as they were.
void blank_file_made(int result) {
    if (result != pc_file_missing && result != pc_file_failed) {
        clear_boards();
        working_file_unread = false;
    }
    report_unless_done(result);
}

}  // namespace

// The scratch board keeps what it shows: only the ten boards are emptied.
void clear_boards() { std::memset(board_store.boards, 0, sizeof board_store.boards); }

void create_working_file() { blank_file_made(write_blank_set(working_file_name)); }

void load_working_file() {
    u8 head[head_size];  // read on the way to the boards, never looked at
    int result = read_board_set(working_file_name, head, board_store.boards);
    if (result == pc_file_missing) {
        // The first start here: a blank file made is no failure.
        blank_file_made(write_first_blank_set(working_file_name));
        return;
    }
    // It is there but cannot be read: left alone rather than replaced by a blank one, and by
    // no save either.
    working_file_unread = result != board_file_done;
    if (result == board_file_not_read) clear_boards();  // not half of it
    report_unless_done(result);
}

void load_board_file(i16 n) {
    char name[board_file_name_size];
    board_file_name(n, name);
    report_unless_done(read_board_file(name, board_store.scratch_board));
}

void save_working_file() {
    if (working_file_unread) {
        report_failure();
        return;
    }
    report_unless_done(write_board_set(working_file_name, nullptr, board_store.boards));
}

void export_board_files() { report_unless_done(write_board_files(board_store.boards)); }

void build_pack_file() {
    report_unless_done(build_pack(pack_file_name, board_store.scratch_board));
}
