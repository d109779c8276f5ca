// The toolkit's mouse routines: the driver's services in text cells, and the wait for a key or
// the mouse that sees the push-back slot too.
#include <gtest/gtest.h>

#include "console/console.h"
#include "pc/pc.h"
#include "tests/console/toolkit_state.h"

namespace {

class ToolkitMouse : public ::testing::Test {
  protected:
    void SetUp() override { power_on_toolkit(); }
};

TEST_F(ToolkitMouse, PositionsAreCellsXBeforeY) {
    ASSERT_EQ(reset_mouse(), 3);
    i16 x, y;
    EXPECT_EQ(mouse_state(&x, &y), 0);
    EXPECT_EQ(x, 40);
    EXPECT_EQ(y, 12);
    fake_pc::push_mouse(79, 24, mouse_left);
    // Takes the queued event, after which mouse_state reports its position and button.
    ASSERT_EQ(wait_input(), input_mouse);
    EXPECT_EQ(mouse_state(&x, &y), mouse_left);
    EXPECT_EQ(x, 79);
    EXPECT_EQ(y, 24);
    EXPECT_EQ(mouse_presses(0, &x, &y), 1);
    EXPECT_EQ(x, 79);
    EXPECT_EQ(y, 24);
    fake_pc::push_mouse(3, 4, 0);
    ASSERT_EQ(wait_input(), input_mouse);
    EXPECT_EQ(mouse_releases(0, &x, &y), 1);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 4);
    set_mouse(10, 20);
    mouse_state(&x, &y);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
}

TEST_F(ToolkitMouse, ALimitKeepsTheMouseOnItsCellsRightAndBottomIncluded) {
    ASSERT_EQ(reset_mouse(), 3);
    // Both corners belong to the allowed area: a move to 79,24 stops at 20,8, and one to 0,0 at
    // 10,5.
    limit_mouse(10, 5, 20, 8);
    i16 x, y;
    const struct {
        int to_x, to_y, x, y;
    } moves[] = {{0, 0, 10, 5}, {79, 24, 20, 8}, {15, 6, 15, 6}, {20, 8, 20, 8}};
    for (const auto& m : moves) {
        fake_pc::push_mouse(m.to_x, m.to_y, 0);
        // The key is queued behind the move, so reading it takes the move in as well, and
        // mouse_state then gives the limited position.
        fake_pc::type_key(0x3920);
        read_key();
        mouse_state(&x, &y);
        EXPECT_EQ(x, m.x) << m.to_x << "," << m.to_y;
        EXPECT_EQ(y, m.y) << m.to_x << "," << m.to_y;
    }
}

TEST_F(ToolkitMouse, WaitInputSeesAPushedBackKeyFirst) {
    ASSERT_EQ(reset_mouse(), 3);
    fake_pc::push_mouse(1, 1, mouse_right);
    unread_key(0x000D);
    EXPECT_EQ(wait_input(), input_key);
    EXPECT_EQ(read_key(), 0x000D);
    // The mouse event was queued before the key was pushed back and is still waiting once the key
    // is read.
    EXPECT_EQ(wait_input(), input_mouse);
}

TEST_F(ToolkitMouse, ShowAndHideCountAsTheDriverDoes) {
    ASSERT_EQ(reset_mouse(), 3);
    // The driver's count starts at -1 and the pointer shows at 0. These calls give 0, -1, -2 and
    // -1, so it is still hidden; one more show brings it back to 0.
    show_mouse();
    hide_mouse();
    hide_mouse();
    show_mouse();
    EXPECT_EQ(fake_pc::shown_attr_at(40, 12), 7);
    show_mouse();
    EXPECT_EQ(fake_pc::shown_attr_at(40, 12), 0x70);
    select_video_segment();
    // Reads the cell itself, which keeps attribute 7 while the pointer over it shows as 0x70.
    i16 ch, attr;
    get_cell(40, 12, &ch, &attr);
    EXPECT_EQ(attr, 7) << "the pointer is never read back";
}

}  // namespace
