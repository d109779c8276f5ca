// The emulated PC's keyboard rules, the same under every host: the Insert state the BIOS keeps and
// the buffer's limit. Run on the fake front, through the toolkit's readers.
#include "pc/virtual/keyboard_buffer.h"

#include <gtest/gtest.h>

#include "console/console.h"
#include "pc/fake/fake_pc.h"
#include "tests/console/toolkit_state.h"

namespace {

class KeyboardBuffer : public ::testing::Test {
  protected:
    void SetUp() override { power_on_toolkit(); }
};

TEST_F(KeyboardBuffer, EachInsertKeyTogglesTheInsertFlagAsItIsPressed) {
    // Both Insert keys, the grey one and the keypad one; the flag moves before the key is read.
    fake_pc::type_key(0x52E0);
    EXPECT_EQ(shift_state() & 0x80, 0x80);
    EXPECT_EQ(shift_state_ext() & 0x80, 0x80);
    fake_pc::type_key(0x5200);
    EXPECT_EQ(shift_state() & 0x80, 0);
    fake_pc::type_key(0x1E61);  // other keys leave it alone
    EXPECT_EQ(shift_state() & 0x80, 0);
    EXPECT_EQ(read_key(), 0x5200);  // the grey Insert as the standard service reads it
    EXPECT_EQ(read_key(), 0x5200);
    EXPECT_EQ(read_key(), 'a');
    EXPECT_EQ(shift_state() & 0x80, 0);
}

TEST_F(KeyboardBuffer, TheInsertFlagKeepsTheOtherShiftFlags) {
    fake_pc::set_shift_flags(0x42);  // Caps Lock, left Shift
    fake_pc::type_key(0x52E0);
    EXPECT_EQ(shift_state(), 0xC2);
    fake_pc::type_key(0x52E0);
    EXPECT_EQ(shift_state(), 0x42);
}

TEST_F(KeyboardBuffer, AFullBufferLosesTheKeyButNotItsInsertToggle) {
    const std::size_t room = keyboard_buffer::capacity;
    for (std::size_t i = 0; i < room; ++i) fake_pc::type_key(0x1E61);
    fake_pc::type_key(0x2C7A);  // lost
    fake_pc::type_key(0x52E0);  // lost, yet the flag moves
    EXPECT_EQ(fake_pc::keys_waiting(), room);
    EXPECT_EQ(shift_state() & 0x80, 0x80);
    for (std::size_t i = 0; i < room; ++i) ASSERT_EQ(read_key(), 'a') << i;
    EXPECT_THROW(read_key(), fake_pc::keyboard_empty);
    fake_pc::type_key(0x2C7A);  // room again
    EXPECT_EQ(read_key(), 'z');
}

}  // namespace
