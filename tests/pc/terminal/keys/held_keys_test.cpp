// The same keys held, told by every keyboard the hosts read (the kitty keyboard protocol's
// events, the browser's key codes, the Linux console's bits), give the same BIOS shift flags.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "pc/terminal/keys/key_decoder.h"
#include "pc/terminal/keys/linux_keyboard.h"
#include "pc/virtual/shift_keys.h"
#include "pc/web/web_keys.h"

// Last: the kernel's keyboard header takes names that the C library's headers also use.
#include <linux/kd.h>
#include <linux/keyboard.h>

namespace {

// One key as each keyboard names it.
struct key {
    unsigned kitty_code;
    unsigned kitty_modifier;  // its bit in an event's modifiers
    const char* browser_code;
    unsigned linux_bit;  // 1 << KG_*
};
const key left_shift{57441, 1, "ShiftLeft", 1 << KG_SHIFTL};
const key right_shift{57447, 1, "ShiftRight", 1 << KG_SHIFTR};
const key left_ctrl{57442, 4, "ControlLeft", 1 << KG_CTRLL};
const key right_ctrl{57448, 4, "ControlRight", 1 << KG_CTRLR};
const key left_alt{57443, 2, "AltLeft", 1 << KG_ALT};
const key right_alt{57449, 2, "AltRight", 1 << KG_ALTGR};

constexpr unsigned caps = 1, num = 2;

struct held_case {
    std::vector<key> keys;  // pressed in this order and held
    unsigned locks;         // caps, num
    std::uint16_t flags;
};

// The keys pressed as a kitty terminal reports them, each event with the modifiers and locks
// after it; a lock alone is told by the next key's event.
std::uint16_t kitty_flags(const held_case& c) {
    key_decoder::state d;
    d.kitty_keyboard = true;
    unsigned modifiers = (c.locks & caps ? 64 : 0) | (c.locks & num ? 128 : 0);
    std::string bytes;
    for (const key& k : c.keys) {
        modifiers |= k.kitty_modifier;
        bytes += "\x1b[" + std::to_string(k.kitty_code) + ";" + std::to_string(modifiers + 1) + "u";
    }
    if (c.keys.empty()) bytes += "\x1b[97;" + std::to_string(modifiers + 1) + "u";
    std::uint16_t out[16];
    key_decoder::feed(&d, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), out,
                      16);
    return key_decoder::shift_flags(&d);
}

std::uint16_t browser_flags(const held_case& c) {
    web_keys::state s;
    const unsigned locks =
        (c.locks & caps ? web_keys::caps_lock : 0) | (c.locks & num ? web_keys::num_lock : 0);
    for (const key& k : c.keys) web_keys::key_event(&s, k.browser_code, true, 0, locks);
    if (c.keys.empty()) web_keys::key_event(&s, "KeyA", true, 'a', locks);
    return web_keys::shift_flags(s);
}

std::uint16_t linux_flags(const held_case& c) {
    unsigned char held = 0;
    for (const key& k : c.keys) held |= static_cast<unsigned char>(k.linux_bit);
    const unsigned char locks = (c.locks & caps ? LED_CAP : 0) | (c.locks & num ? LED_NUM : 0);
    return shift_keys::bios_flags(linux_keyboard::keys_of(locks, held));
}

TEST(HeldKeys, EveryKeyboardGivesTheSameFlags) {
    const std::vector<held_case> cases = {
        {{}, 0, 0x0000},
        {{left_shift}, 0, 0x0002},
        {{right_shift}, 0, 0x0001},
        {{left_ctrl}, 0, 0x0104},
        {{right_ctrl}, 0, 0x0404},
        {{left_alt}, 0, 0x0208},
        {{right_alt}, 0, 0x0808},
        {{left_shift, right_shift, left_ctrl, right_alt}, 0, 0x090F},
        {{left_ctrl, right_ctrl, left_alt, right_alt}, 0, 0x0F0C},
        {{}, caps, 0x0040},
        {{left_shift}, num, 0x0022},
        {{right_ctrl, left_alt}, caps | num, 0x066C},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        const held_case& c = cases[i];
        EXPECT_EQ(kitty_flags(c), c.flags) << std::hex << kitty_flags(c);
        EXPECT_EQ(browser_flags(c), c.flags) << std::hex << browser_flags(c);
        EXPECT_EQ(linux_flags(c), c.flags) << std::hex << linux_flags(c);
    }
}

}  // namespace
