// The editing screen driven by the mouse: a left press on the field toggles its cell and moves
// the editing position there; a drag gives every cell it crosses the state the first one took,
// each once per stroke; nothing else the mouse does changes anything, and the keys work as ever.
#include <initializer_list>
#include <string>

#include "editor/edit_loop.h"
#include "tests/editor/file_fixture.h"

using namespace file_fixture;

namespace {

const std::uint16_t enter = 0x1C0D, f2 = 0x3C00, alt_x = 0x2D00, down = 0x50E0;
constexpr std::uint8_t left = 1, right = 2, middle = 4;
const char filled = static_cast<char>(177);

struct at {
    int x, y;
};

class MouseEditing : public FileTest {
  protected:
    void press(int x, int y, std::uint8_t buttons = left) { fake_pc::push_mouse(x, y, buttons); }
    void release(int x, int y) { fake_pc::push_mouse(x, y, 0); }
    // A stroke of the left button through the cells, in the order the mouse is reported on them.
    void drag(std::initializer_list<at> cells) {
        const at* first = cells.begin();
        press(first->x, first->y);
        for (const at& c : cells) press(c.x, c.y);
        release((cells.end() - 1)->x, (cells.end() - 1)->y);
    }
    void run_until_input_runs_out() { EXPECT_THROW(edit_boards(), fake_pc::keyboard_empty); }

    // The field's cells that are filled on screen, as " (column,row)" in field coordinates.
    std::string filled_cells() {
        std::string out;
        for (int r = 0; r < 20; ++r)
            for (int c = 0; c < 10; ++c)
                if (fake_pc::char_at(11 + c, 2 + r) == static_cast<std::uint8_t>(filled))
                    out += " (" + std::to_string(c) + "," + std::to_string(r) + ")";
        return out;
    }
    std::string status1() { return fake_pc::row_text(22, 10, 17); }
    std::string status2() { return fake_pc::row_text(23, 11, 16); }
};

TEST_F(MouseEditing, APressTogglesTheCellAndMovesTheEditingPositionThere) {
    press(14, 7);
    release(14, 7);
    run_until_input_runs_out();
    EXPECT_EQ(filled_cells(), " (3,5)");
    EXPECT_EQ(board_store.boards[0][5 * 10 + 3], 1);
    EXPECT_EQ(fake_pc::cursor_x(), 14);
    EXPECT_EQ(fake_pc::cursor_y(), 7);
    EXPECT_EQ(status1(), "X:14( 3) Y: 7( 5)");
    EXPECT_EQ(status2(), "EDIT FILE NO.  0");
}

TEST_F(MouseEditing, KeysGoOnFromWhereThePressLeftThePosition) {
    press(14, 7);
    release(14, 7);
    fake_pc::type_key(down);
    fake_pc::type_key(enter);
    press(14, 7);  // the same cell again: empty once more
    release(14, 7);
    fake_pc::type_key(f2);
    fake_pc::type_key(alt_x);
    ASSERT_NO_THROW(edit_boards());
    std::string boards(2000, '\0');
    boards[6 * 10 + 3] = 1;
    EXPECT_EQ(read_file("ZOK.BE2"), with_header(boards));
    EXPECT_EQ(status1(), "X:14( 3) Y: 7( 5)");
}

TEST_F(MouseEditing, ADragDrawsALineAndEachCellOnlyOnce) {
    // Back over (1,0) within the same stroke: it stays filled.
    drag({{12, 2}, {13, 2}, {14, 2}, {13, 2}, {13, 3}});
    run_until_input_runs_out();
    EXPECT_EQ(filled_cells(), " (1,0) (2,0) (3,0) (2,1)");
    EXPECT_EQ(status1(), "X:13( 2) Y: 3( 1)");
    EXPECT_EQ(fake_pc::cursor_x(), 13);
    EXPECT_EQ(fake_pc::cursor_y(), 3);
}

TEST_F(MouseEditing, ADragFromAFilledCellErases) {
    drag({{11, 2}, {14, 2}});  // four cells filled
    drag({{12, 2}, {13, 2}, {13, 3}});
    run_until_input_runs_out();
    EXPECT_EQ(filled_cells(), " (0,0) (3,0)");
}

TEST_F(MouseEditing, AJumpBetweenReportsFillsTheCellsBetween) {
    // A fast movement is reported only where the mouse came to: the way there is drawn too,
    // diagonally first.
    drag({{11, 2}, {15, 4}});
    run_until_input_runs_out();
    EXPECT_EQ(filled_cells(), " (0,0) (1,1) (2,2) (3,2) (4,2)");
}

TEST_F(MouseEditing, AStrokeThatLeavesTheFieldGoesOnWhereItComesBack) {
    drag({{19, 5}, {20, 5}, {23, 5}, {23, 6}, {20, 6}, {19, 6}});
    run_until_input_runs_out();
    EXPECT_EQ(filled_cells(), " (8,3) (9,3) (8,4) (9,4)");
    EXPECT_EQ(status1(), "X:19( 8) Y: 6( 4)");
}

TEST_F(MouseEditing, PressesOutsideTheFieldAndOtherButtonsDoNothing) {
    write_file("ZOK.BE2", with_header(patterned_boards()));
    press(5, 5);  // outside, then dragged onto the field: no stroke
    press(12, 5);
    release(12, 5);
    press(12, 5, right);
    release(12, 5);
    press(13, 6, middle);
    press(14, 6, middle);
    release(14, 6);
    run_until_input_runs_out();
    EXPECT_EQ(store_boards(), patterned_boards());
    EXPECT_EQ(fake_pc::row_text(22), std::string(80, ' ')) << "no status line yet";
    EXPECT_EQ(fake_pc::cursor_x(), 11);
    EXPECT_EQ(fake_pc::cursor_y(), 2);
}

TEST_F(MouseEditing, TheBoardsCellsTakeTheCurrentBoardsMark) {
    fake_pc::type_key(0x3D00);  // F3, then 4: board 4
    fake_pc::type_key(0x0534);
    drag({{11, 21}, {12, 21}});
    run_until_input_runs_out();
    EXPECT_EQ(board_store.boards[4][190], 5);
    EXPECT_EQ(board_store.boards[4][191], 5);
    EXPECT_EQ(status2(), "EDIT FILE NO.  4");
}

TEST_F(MouseEditing, ThePointerShowsOnTheScreenButNotInTheBoardsCells) {
    press(14, 7);
    run_until_input_runs_out();
    EXPECT_EQ(fake_pc::attr_at(14, 7), 31);
    EXPECT_EQ(fake_pc::shown_attr_at(14, 7), 0x60);
}

TEST_F(MouseEditing, WithoutAMouseTheKeysAloneWork) {
    fake_pc::set_mouse_buttons(0);
    press(14, 7);
    release(14, 7);
    fake_pc::type_key(enter);
    fake_pc::type_key(alt_x);
    ASSERT_NO_THROW(edit_boards());
    EXPECT_EQ(filled_cells(), " (0,0)");
}

}  // namespace
