// The board files by any name: a board file's name, and how much of a file of any length the
// readers take.
#include "editor/board_files.h"

#include <cstring>

#include "tests/editor/file_fixture.h"

using namespace file_fixture;

namespace {

// Comparing as a std::string also needs the terminator to be in place, so board_file_name must end
// the name inside board_file_name_size bytes.
TEST(BoardFileName, PutsTheDigitIntoTheTemplate) {
    for (int n = 0; n < 10; ++n) {
        char name[board_file_name_size];
        board_file_name(static_cast<std::int16_t>(n), name);
        EXPECT_EQ(std::string(name), "ZOK" + std::to_string(n) + ".BED");
    }
}

using BoardFileLengths = FileTest;

// A set's reader fills only what the file supplies and takes no more than the layout.
TEST_F(BoardFileLengths, SetReaderFillsOnlyTheFrontAFileSupplies) {
    // The content is 5050 bytes, so size 5000 really yields 5000. The sizes cover an empty file,
    // one that ends inside the header, five whole boards, one byte short, exact and too long.
    std::string content = with_header(patterned_boards()) + std::string(3000, '\x77');
    for (std::size_t size : {0, 30, 1050, 2049, 2050, 5000}) {
        write_file("set", content.substr(0, size));
        std::uint8_t head[head_size];
        std::uint8_t boards[board_count][board_size];
        std::memset(head, 0xEE, sizeof head);
        std::memset(boards, 0xEE, sizeof boards);
        ASSERT_EQ(read_board_set("set", head, boards), board_file_done);
        std::string got = std::string(reinterpret_cast<char*>(head), head_size) +
                          std::string(reinterpret_cast<char*>(boards), sizeof boards);
        // At size 1050 the first 1050 bytes must match the file and the other 1000 must still be
        // 0xEE, which shows that the reader does not clear what it cannot fill.
        std::size_t kept = std::min<std::size_t>(size, 2050);
        EXPECT_EQ(got.substr(0, kept), content.substr(0, kept)) << size;
        EXPECT_EQ(got.substr(kept), std::string(2050 - kept, '\xEE')) << size;
    }
}

// Unlike the set reader, this one overwrites the rest: size 150 gives 150 fives, then 50 zeros
// where 0xEE stood.
TEST_F(BoardFileLengths, BoardReaderLeavesTheCellsAFileLacksEmpty) {
    for (std::size_t size : {0, 150, 200, 300}) {
        write_file("board", std::string(size, '\x05'));
        std::uint8_t board[board_size];
        std::memset(board, 0xEE, sizeof board);
        ASSERT_EQ(read_board_file("board", board), board_file_done);
        std::size_t kept = std::min<std::size_t>(size, 200);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(board), 200),
                  std::string(kept, '\x05') + std::string(200 - kept, '\0'))
            << size;
    }
}

TEST_F(BoardFileLengths, MissingFileIsToldApart) {
    std::uint8_t board[board_size];
    EXPECT_EQ(read_board_file("ZOK7.BED", board), pc_file_missing);
}

}  // namespace
