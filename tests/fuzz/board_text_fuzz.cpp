// Fuzzes the text form's reader with any text: it either refuses it at a place inside the text,
// or what it read is written out again and read back to the same bytes; and any file content of
// a board set's or a board file's length goes through its text and back unchanged.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "zokboards/board_text.h"

namespace {

std::string bytes_of(const boards_in_file& b) {
    if (b.kind == file_kind::board) {
        return std::string(reinterpret_cast<const char*>(b.boards[0]), board_size);
    }
    return std::string(reinterpret_cast<const char*>(b.head), head_size) +
           std::string(reinterpret_cast<const char*>(b.boards), board_count * board_size);
}

void read_any_text(const std::string& text) {
    boards_in_file read;
    text_error error;
    if (!text_to_boards(text, &read, &error)) {
        int lines = 1;
        for (char c : text) lines += c == '\n';
        if (error.line < 1 || error.line > lines + 1 || error.column < 1 ||
            error.column > static_cast<int>(text.size()) + 1 || error.what.empty()) {
            abort();
        }
        return;
    }
    boards_in_file again;
    if (!text_to_boards(boards_to_text(read, "fuzz"), &again, &error)) abort();
    if (bytes_of(again) != bytes_of(read) || again.kind != read.kind) abort();
}

void file_through_text(const std::uint8_t* data, std::size_t size) {
    boards_in_file b;
    if (size >= board_set_size) {
        b.kind = data[0] & 1 ? file_kind::pack : file_kind::working;
        std::memcpy(b.head, data, head_size);
        std::memcpy(b.boards, data + head_size, board_count * board_size);
    } else {
        b.kind = file_kind::board;
        b.number = data[0] % board_count;
        std::memcpy(b.boards[0], data, size < board_size ? size : board_size);
    }
    boards_in_file back;
    text_error error;
    if (!text_to_boards(boards_to_text(b, "fuzz"), &back, &error)) abort();
    if (bytes_of(back) != bytes_of(b)) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    read_any_text(std::string(reinterpret_cast<const char*>(data), size));
    if (size > 0) file_through_text(data, size);
    return 0;
}
