// The editing screen driven by typed keystrokes: field, status lines, cursor, and the function
// keys' effects on the boards and the files.
#include "editor/edit_loop.h"

#include <initializer_list>

#include "tests/editor/file_fixture.h"

using namespace file_fixture;

namespace {

// Keystroke words as the keyboard delivers them (grey cursor keys carry E0h).
const std::uint16_t up = 0x48E0, down = 0x50E0, left = 0x4BE0, right = 0x4DE0;
const std::uint16_t enter = 0x1C0D, f2 = 0x3C00, f3 = 0x3D00, f4 = 0x3E00, f7 = 0x4100;
const std::uint16_t f8 = 0x4200, f10 = 0x4400, alt_x = 0x2D00, letter_a = 0x1E61;
const std::uint16_t digit[10] = {0x0B30, 0x0231, 0x0332, 0x0433, 0x0534,
                                 0x0635, 0x0736, 0x0837, 0x0938, 0x0A39};

const char filled = static_cast<char>(177);

class EditLoop : public FileTest {
  protected:
    void type(std::initializer_list<std::uint16_t> keys) {
        for (std::uint16_t k : keys) fake_pc::type_key(k);
    }
    void repeat(std::uint16_t key, int times) {
        for (int i = 0; i < times; ++i) fake_pc::type_key(key);
    }
    // Runs the editor over the typed keys; it must end by itself on Alt-X.
    void run() { ASSERT_NO_THROW(edit_boards()); }
    // Runs it until the typed keys run out, to see the screen while it waits for the next one.
    void run_until_keys_run_out() { EXPECT_THROW(edit_boards(), fake_pc::keyboard_empty); }

    // The field's row r as text, one character per cell.
    std::string field_row(int r) { return fake_pc::row_text(2 + r, 11, 10); }
    std::string status1() { return fake_pc::row_text(22, 10, 17); }
    std::string status2() { return fake_pc::row_text(23, 11, 16); }
    void expect_cursor(int x, int y) {
        EXPECT_EQ(fake_pc::cursor_x(), x);
        EXPECT_EQ(fake_pc::cursor_y(), y);
    }
};

// What a board looks like in the field: cell bytes reduced to filled or empty.
std::string shown_row(const std::string& board, int r) {
    std::string row;
    for (int c = 0; c < 10; ++c) row += board[r * 10 + c] != 0 ? filled : ' ';
    return row;
}

std::string checkered_board(int phase) {
    std::string board(200, '\0');
    for (int i = 0; i < 200; ++i) board[i] = ((i / 10 + i % 10 + phase) % 3 == 0) ? '\xFF' : 0;
    return board;
}

TEST_F(EditLoop, StartShowsBoardZeroWithCursorOnTheFieldAndNoStatus) {
    std::string boards = patterned_boards();
    boards.replace(0, 200, checkered_board(0));
    write_file("ZOK.BE2", with_header(boards));
    type({up, left});  // blocked at the start: nothing at all changes
    run_until_keys_run_out();
    for (int r = 0; r < 20; ++r) EXPECT_EQ(field_row(r), shown_row(checkered_board(0), r)) << r;
    EXPECT_EQ(fake_pc::attr_at(11, 2), 31);
    EXPECT_EQ(fake_pc::attr_at(20, 21), 31);
    expect_cursor(11, 2);
    EXPECT_EQ(fake_pc::row_text(22), std::string(80, ' '));
    EXPECT_EQ(fake_pc::row_text(23), std::string(80, ' '));
    EXPECT_EQ(fake_pc::attr_at(10, 22), 7);
}

TEST_F(EditLoop, DrawsNothingOutsideTheFieldAndTheStatusLines) {
    type({down, enter, f4, alt_x});
    run();
    for (int y = 0; y < 25; ++y) {
        for (int x = 0; x < 80; ++x) {
            bool field = x >= 11 && x <= 20 && y >= 2 && y <= 21;
            bool status = (y == 22 && x >= 10 && x <= 26) || (y == 23 && x >= 11 && x <= 26);
            EXPECT_EQ(fake_pc::attr_at(x, y), field || status ? 31 : 7) << x << "," << y;
        }
    }
}

struct movement_case {
    const char* what;
    std::uint16_t key;
    int times;
    const char* status;
    int x, y;
};

void PrintTo(const movement_case& c, std::ostream* os) { *os << c.what; }

class Movement : public EditLoop, public ::testing::WithParamInterface<movement_case> {};

TEST_P(Movement, ArrowsMoveInsideTheFieldOnly) {
    repeat(GetParam().key, GetParam().times);
    type({alt_x});
    run();
    EXPECT_EQ(status1(), GetParam().status);
    EXPECT_EQ(status2(), "EDIT FILE NO.  0");
    expect_cursor(GetParam().x, GetParam().y);
}

INSTANTIATE_TEST_SUITE_P(
    EditLoop, Movement,
    ::testing::Values(movement_case{"one_down", down, 1, "X:11( 0) Y: 3( 1)", 11, 3},
                      movement_case{"to_right_edge", right, 9, "X:20( 9) Y: 2( 0)", 20, 2},
                      movement_case{"past_right_edge", right, 15, "X:20( 9) Y: 2( 0)", 20, 2},
                      movement_case{"past_bottom", down, 25, "X:11( 0) Y:21(19)", 11, 21},
                      movement_case{"keypad_down_word", 0x5000, 1, "X:11( 0) Y: 3( 1)", 11, 3}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(EditLoop, MovesBackFromTheFarCorner) {
    repeat(right, 9);
    repeat(down, 19);
    type({up, left, left, alt_x});
    run();
    EXPECT_EQ(status1(), "X:18( 7) Y:20(18)");
    expect_cursor(18, 20);
}

TEST_F(EditLoop, EnterTogglesTheCurrentBoardsCellWithItsNumber) {
    type({f3, digit[3], right, down, enter, alt_x});
    run();
    EXPECT_EQ(board_store.boards[3][11], 4);
    EXPECT_EQ(fake_pc::char_at(12, 3), 177);
    EXPECT_EQ(fake_pc::attr_at(12, 3), 31);
}

TEST_F(EditLoop, SecondEnterEmptiesTheCell) {
    type({f3, digit[3], enter, enter, alt_x});
    run();
    EXPECT_EQ(board_store.boards[3][0], 0);
    EXPECT_EQ(fake_pc::char_at(11, 2), ' ');
    EXPECT_EQ(fake_pc::attr_at(11, 2), 31);
}

TEST_F(EditLoop, AnyNonZeroCellIsShownFilledAndOneEnterEmptiesIt) {
    std::string boards(2000, '\0');
    boards[0] = '\xFF';
    write_file("ZOK.BE2", with_header(boards));
    type({alt_x});
    run();
    EXPECT_EQ(fake_pc::char_at(11, 2), 177);
    type({enter, alt_x});
    run();
    EXPECT_EQ(board_store.boards[0][0], 0);
    EXPECT_EQ(fake_pc::char_at(11, 2), ' ');
}

TEST_F(EditLoop, F3DigitChoosesAndDrawsTheBoardKeepingThePosition) {
    std::string boards(2000, '\0');
    boards.replace(7 * 200, 200, checkered_board(1));
    write_file("ZOK.BE2", with_header(boards));
    type({down, right, f3, digit[7], alt_x});
    run();
    EXPECT_EQ(current_board, 7);
    for (int r = 0; r < 20; ++r) EXPECT_EQ(field_row(r), shown_row(checkered_board(1), r)) << r;
    EXPECT_EQ(status1(), "X:12( 1) Y: 3( 1)");
    EXPECT_EQ(status2(), "EDIT FILE NO.  7");
    expect_cursor(12, 3);
}

struct swallowed_case {
    const char* what;
    std::uint16_t key;
};

void PrintTo(const swallowed_case& c, std::ostream* os) { *os << c.what; }

class F3Swallows : public EditLoop, public ::testing::WithParamInterface<swallowed_case> {};

// The key after F3 that is not a digit does nothing of its own: no save, no move, no redraw.
TEST_P(F3Swallows, KeyThatIsNotADigit) {
    create_working_file();
    std::string file = read_file("ZOK.BE2");
    type({down, enter, f3, GetParam().key, alt_x});
    run();
    EXPECT_EQ(current_board, 0);
    EXPECT_EQ(read_file("ZOK.BE2"), file);
    EXPECT_EQ(status1(), "X:11( 0) Y: 3( 1)");
    EXPECT_EQ(status2(), "EDIT FILE NO.  0");
    expect_cursor(11, 3);
    EXPECT_EQ(fake_pc::char_at(11, 3), 177);
    EXPECT_EQ(fake_pc::keys_waiting(), 0u);
}

INSTANTIATE_TEST_SUITE_P(EditLoop, F3Swallows,
                         ::testing::Values(swallowed_case{"letter", letter_a},
                                           swallowed_case{"arrow", up}, swallowed_case{"save", f2},
                                           swallowed_case{"clear", f4},
                                           swallowed_case{"enter", enter}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(EditLoop, F3ThenAltXEnds) {
    type({f3, alt_x, letter_a});
    run();
    EXPECT_EQ(fake_pc::keys_waiting(), 1u);
    EXPECT_EQ(status2(), "EDIT FILE NO.  0");
}

TEST_F(EditLoop, F4EmptiesEveryBoardInMemoryOnly) {
    write_file("ZOK.BE2", with_header(patterned_boards()));
    type({f4, alt_x});
    run();
    EXPECT_EQ(store_boards(), std::string(2000, '\0'));
    for (int r = 0; r < 20; ++r) EXPECT_EQ(field_row(r), std::string(10, ' ')) << r;
    EXPECT_EQ(read_file("ZOK.BE2"), with_header(patterned_boards()));
}

// The scratch view and the current board mix: Enter edits the current board under either view.
// Each session starts from the unchanged working file again.
TEST_F(EditLoop, F7ShowsTheBoardFileAndEnterDrawsTheCurrentBoardIntoIt) {
    write_file("ZOK.BE2", with_header(std::string(2000, '\0')));
    write_file("ZOK2.BED", checkered_board(0));
    std::string mixed = checkered_board(0);
    mixed[1] = 3;  // empty in the board file, filled by the toggle

    type({f3, digit[2], f7, right, enter});
    run_until_keys_run_out();
    EXPECT_EQ(board_store.boards[2][1], 3);
    for (int r = 0; r < 20; ++r) EXPECT_EQ(field_row(r), shown_row(mixed, r)) << r;
    EXPECT_EQ(status2(), "EDIT FILE NO.  2");

    type({f3, digit[2], f7, right, enter, f3, digit[2], alt_x});
    run();
    EXPECT_EQ(field_row(0), std::string(" ") + filled + std::string(8, ' '));
    for (int r = 1; r < 20; ++r) EXPECT_EQ(field_row(r), std::string(10, ' ')) << r;
}

TEST_F(EditLoop, F7WithoutABoardFileShowsTheScratchBoardAsItIs) {
    std::memset(board_store.scratch_board, 0, 200);
    board_store.scratch_board[199] = 9;
    write_file("ZOK.BE2", with_header(patterned_boards()));
    type({f7, alt_x});
    run();
    EXPECT_EQ(field_row(0), std::string(10, ' '));
    EXPECT_EQ(field_row(19), std::string(9, ' ') + filled);
    EXPECT_EQ(fake_pc::console_output(), message);
}

TEST_F(EditLoop, FileKeysSaveExportAndPack) {
    type({enter, f2, f8, f10, alt_x});
    run();
    std::string boards(2000, '\0');
    boards[0] = 1;
    EXPECT_EQ(read_file("ZOK.BE2"), with_header(boards));
    EXPECT_EQ(read_file("ZOK0.BED"), boards.substr(0, 200));
    EXPECT_EQ(read_file("ZOK.BED"), with_header(boards));
    EXPECT_EQ(fake_pc::console_output(), "");
}

TEST_F(EditLoop, AltXEndsWithoutSavingAndLeavesTheScreen) {
    create_working_file();
    std::string file = read_file("ZOK.BE2");
    type({down, enter, alt_x});
    run();
    EXPECT_EQ(read_file("ZOK.BE2"), file);
    EXPECT_EQ(fake_pc::char_at(11, 3), 177);
    EXPECT_EQ(status1(), "X:11( 0) Y: 3( 1)");
    expect_cursor(11, 3);
}

// The message is console output: it lands at the hardware cursor, over the field, and stays
// until the cells are drawn again; the editing position does not move.
TEST_F(EditLoop, MessageLandsAtTheEditingPositionAndStays) {
    create_working_file();
    type({down, down, right, f10});  // no board files to pack
    run_until_keys_run_out();
    EXPECT_EQ(fake_pc::row_text(4, 12, 41), message);
    EXPECT_EQ(fake_pc::attr_at(12, 4), 31);  // the field's colours, kept by the console
    expect_cursor(53, 4);
    EXPECT_EQ(status1(), "X:12( 1) Y: 4( 2)");

    type({down, down, right, f10, down});
    run_until_keys_run_out();
    expect_cursor(12, 5);
    EXPECT_EQ(fake_pc::row_text(4, 12, 9), message.substr(0, 9));  // still covers the field
}

TEST_F(EditLoop, MessageAtStartLandsWhereTheCursorStood) {
    ASSERT_EQ(::mkdir("ZOK.BE2", 0755), 0);
    set_cursor(5, 10);
    type({alt_x});
    run();
    EXPECT_EQ(fake_pc::row_text(10, 5, 6), message.substr(0, 6));
    EXPECT_EQ(fake_pc::row_text(10, 11, 10), std::string(10, ' '));  // the field drawn over it
    EXPECT_EQ(fake_pc::row_text(10, 21, 25), message.substr(16, 25));
    EXPECT_EQ(fake_pc::console_output(), message);
}

}  // namespace
