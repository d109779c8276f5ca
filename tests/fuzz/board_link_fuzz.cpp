// Fuzzes the link form's reader with any text: it either refuses it with a reason, or it read a
// working file whose own link reads back to the same bytes; and any 2050 bytes go through their
// link and back unchanged.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "zokboards/board_link.h"

namespace {

std::string bytes_of(const boards_in_file& b) {
    return std::string(reinterpret_cast<const char*>(b.head), head_size) +
           std::string(reinterpret_cast<const char*>(b.boards), board_count * board_size);
}

void read_any_link(const std::string& text) {
    boards_in_file read;
    std::string why;
    if (!link_to_boards(text, &read, &why)) {
        if (why.empty()) abort();
        return;
    }
    boards_in_file again;
    if (!link_to_boards(boards_to_link(read), &again, &why)) abort();
    if (bytes_of(again) != bytes_of(read)) abort();
}

void file_through_link(const std::uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data),
                      size < board_set_size ? size : board_set_size);
    bytes.resize(board_set_size, '\0');
    boards_in_file b;
    std::memcpy(b.head, bytes.data(), head_size);
    std::memcpy(b.boards, bytes.data() + head_size, board_count * board_size);
    boards_in_file back;
    std::string why;
    if (!link_to_boards(boards_to_link(b), &back, &why) || bytes_of(back) != bytes) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    read_any_link(text);
    // The same bytes after the mark, so that the fuzzer reaches the inflater at once.
    read_any_link("#b=1" + text);
    file_through_link(data, size);
    return 0;
}
