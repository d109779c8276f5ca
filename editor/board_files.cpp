// The layouts of the working file, the board files and the pack file, read and written by name.
#include "editor/board_files.h"

#include <cstring>

namespace {

const char board_file_template[] = "ZOK0.BED";
const std::size_t digit_index = 3;

using u8 = std::uint8_t;

// A read that asks for one byte more than a layout holds tells a longer file from one that fits.
std::size_t probe_longer(int file) {
    u8 extra;
    return pc_read(file, &extra, 1);
}

// A read error, unlike the file's end, is a failure.
int finish_reading(int file) {
    bool failed = pc_read_failed(file);
    pc_close(file);
    return failed ? board_file_not_read : board_file_done;
}

// A failed write sticks to the stream, so the commit reports it.
int commit(int file) { return pc_commit(file) ? board_file_done : board_file_not_written; }

void write_head(int file, const u8* head) {
    pc_write(file, head ? head : standard_head, head_size);
}

}  // namespace

const u8 standard_head[head_size] = {
    'Z', 'O', 'K', ' ', 'Q', 'U', 'I', 'B', 'A', 'R', ' ', 'V', 'e', 'r', 's', 'i', 'o',
    'n', ' ', '0', '.', '7', ' ', '-', '-', ' ', 'P', 'r', 'o', 'g', 'r', 'a', 'm', ' ',
    '/', ' ', 'P', 'e', 'l', 'm', 'a', 'r', 'o', 's', 't', 'e', 'v', 'i', 'n', 0x1A};
const char working_file_name[] = "ZOK.BE2";
const char pack_file_name[] = "ZOK.BED";

bool board_file_path(const char* directory, std::int16_t n, char* path, std::size_t capacity) {
    std::size_t dir_length = 0;
    while (directory && directory[dir_length]) ++dir_length;
    bool slash = dir_length > 0 && directory[dir_length - 1] != '/';
    std::size_t length = dir_length + (slash ? 1 : 0) + sizeof board_file_template;
    if (length > capacity) return false;
    if (dir_length > 0) std::memcpy(path, directory, dir_length);
    if (slash) path[dir_length++] = '/';
    std::memcpy(path + dir_length, board_file_template, sizeof board_file_template);
    path[dir_length + digit_index] = static_cast<char>(board_file_template[digit_index] + n);
    return true;
}

int read_board_set(const char* name, u8* head, u8 (*boards)[board_size], std::size_t* length) {
    int file = pc_open_read(name);
    if (file < 0) return file;
    std::size_t got = 0;
    if (head) {
        got = pc_read(file, head, head_size);
    } else {
        pc_seek(file, head_size);
    }
    if (!head || got == head_size) {
        got += pc_read(file, boards, board_count * board_size);
        if (got == board_set_size) got += probe_longer(file);
    }
    if (length) *length = got;
    return finish_reading(file);
}

int read_board_file(const char* name, u8* board, std::size_t* length) {
    int file = pc_open_read(name);
    if (file < 0) return file;
    std::memset(board, 0, board_size);
    std::size_t got = pc_read(file, board, board_size);
    if (got == board_size) got += probe_longer(file);
    if (length) *length = got;
    return finish_reading(file);
}

int write_board_set(const char* name, const u8* head, const u8 (*boards)[board_size]) {
    int file = pc_begin_write(name);
    if (file < 0) return file;
    write_head(file, head);
    if (boards) {
        pc_write(file, boards, board_count * board_size);
    } else {
        // Blank boards from a small buffer: a whole blank set would cost the DOS program its room.
        const u8 blank[50] = {};
        for (std::size_t at = 0; at < board_count * board_size; at += sizeof blank) {
            pc_write(file, blank, sizeof blank);
        }
    }
    return commit(file);
}

int write_board_file(const char* name, const u8* board) {
    int file = pc_begin_write(name);
    if (file < 0) return file;
    pc_write(file, board, board_size);
    return commit(file);
}

int write_board_files(const char* directory, const u8 (*boards)[board_size], std::int16_t* failed) {
    if (failed) *failed = -1;
    char name[260];
    for (std::int16_t n = 0; n < board_count; ++n) {
        int result = board_file_path(directory, n, name, sizeof name)
                         ? write_board_file(name, boards[n])
                         : pc_file_failed;
        if (result != board_file_done) {
            if (failed) *failed = n;
            return result;
        }
    }
    return board_file_done;
}

int build_pack(const char* directory, const char* pack_name, u8* scratch, std::int16_t* failed) {
    if (failed) *failed = -1;
    int pack = pc_begin_write(pack_name);
    if (pack < 0) return pack;
    write_head(pack, nullptr);
    char name[260];
    for (std::int16_t n = 0; n < board_count; ++n) {
        int result = board_file_path(directory, n, name, sizeof name)
                         ? read_board_file(name, scratch, nullptr)
                         : pc_file_failed;
        if (result != board_file_done) {
            // An incomplete pack would be worse than the one already on disk.
            pc_abandon(pack);
            if (failed) *failed = n;
            return result;
        }
        pc_write(pack, scratch, board_size);
    }
    return commit(pack);
}
