// The board files by any name: where a board file of a directory is, and how much of a file of
// any length the readers take and report.
#include "editor/board_files.h"

#include <cstring>

#include "tests/editor/file_fixture.h"

using namespace file_fixture;

namespace {

TEST(BoardFilePath, PutsTheDigitIntoTheNameInTheDirectory) {
    struct {
        const char* directory;
        int n;
        const char* path;
    } cases[] = {{"", 3, "ZOK3.BED"},
                 {"boards", 0, "boards/ZOK0.BED"},
                 {"boards/", 9, "boards/ZOK9.BED"},
                 {"/", 5, "/ZOK5.BED"}};
    for (const auto& c : cases) {
        char path[32];
        ASSERT_TRUE(
            board_file_path(c.directory, static_cast<std::int16_t>(c.n), path, sizeof path));
        EXPECT_STREQ(path, c.path);
    }
}

TEST(BoardFilePath, RefusesANameThatDoesNotFit) {
    char path[16];
    std::memset(path, 'x', sizeof path);
    // "boards/ZOK1.BED" and its zero take 16 bytes: one fewer is refused, nothing written.
    EXPECT_FALSE(board_file_path("boards/", 1, path, 15));
    EXPECT_EQ(path[0], 'x');
    EXPECT_TRUE(board_file_path("boards/", 1, path, 16));
}

using BoardFileLengths = FileTest;

// A set's reader reports the length up to one byte past the layout, and fills only what the
// file supplies.
TEST_F(BoardFileLengths, SetReaderCountsTheFileAndFillsOnlyItsFront) {
    struct {
        std::size_t size, length;
    } cases[] = {{0, 0},       {30, 30},     {1050, 1050}, {2049, 2049},
                 {2050, 2050}, {2051, 2051}, {5000, 2051}};
    std::string content = with_header(patterned_boards()) + std::string(3000, '\x77');
    for (const auto& c : cases) {
        write_file("set", content.substr(0, c.size));
        std::uint8_t head[head_size];
        std::uint8_t boards[board_count][board_size];
        std::memset(head, 0xEE, sizeof head);
        std::memset(boards, 0xEE, sizeof boards);
        std::size_t length = 0;
        ASSERT_EQ(read_board_set("set", head, boards, &length), board_file_done);
        EXPECT_EQ(length, c.length) << c.size;
        std::string got = std::string(reinterpret_cast<char*>(head), head_size) +
                          std::string(reinterpret_cast<char*>(boards), sizeof boards);
        std::size_t kept = std::min<std::size_t>(c.size, 2050);
        EXPECT_EQ(got.substr(0, kept), content.substr(0, kept)) << c.size;
        EXPECT_EQ(got.substr(kept), std::string(2050 - kept, '\xEE')) << c.size;
    }
}

TEST_F(BoardFileLengths, BoardReaderCountsTheFileAndLeavesTheRestEmpty) {
    for (std::size_t size :
         {std::size_t(0), std::size_t(150), std::size_t(200), std::size_t(300)}) {
        write_file("board", std::string(size, '\x05'));
        std::uint8_t board[board_size];
        std::memset(board, 0xEE, sizeof board);
        std::size_t length = 0;
        ASSERT_EQ(read_board_file("board", board, &length), board_file_done);
        EXPECT_EQ(length, std::min<std::size_t>(size, 201)) << size;
        std::size_t kept = std::min<std::size_t>(size, 200);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(board), 200),
                  std::string(kept, '\x05') + std::string(200 - kept, '\0'))
            << size;
    }
}

TEST_F(BoardFileLengths, MissingFileIsToldApart) {
    std::uint8_t board[board_size];
    EXPECT_EQ(read_board_file("ZOK7.BED", board, nullptr), pc_file_missing);
    EXPECT_EQ(read_board_set("ZOK.BE2", nullptr, nullptr, nullptr), pc_file_missing);
}

}  // namespace
