// The shift and lock state from the kitty keyboard protocol's events, kept as the BIOS keeps its
// shift flags.
#include "pc/terminal/keys/kitty_shift_flags.h"

namespace kitty_shift_flags {

namespace {

using namespace modifier_bits;

// The BIOS shift flags: the standard byte, then the extended service's second byte.
namespace bios {
constexpr std::uint16_t right_shift = 0x0001;
constexpr std::uint16_t left_shift = 0x0002;
constexpr std::uint16_t ctrl = 0x0004;
constexpr std::uint16_t alt = 0x0008;
constexpr std::uint16_t scroll_lock = 0x0010;
constexpr std::uint16_t num_lock = 0x0020;
constexpr std::uint16_t caps_lock = 0x0040;
constexpr std::uint16_t left_ctrl = 0x0100;
constexpr std::uint16_t left_alt = 0x0200;
constexpr std::uint16_t right_ctrl = 0x0400;
constexpr std::uint16_t right_alt = 0x0800;
constexpr std::uint16_t scroll_lock_held = 0x1000;
constexpr std::uint16_t num_lock_held = 0x2000;
constexpr std::uint16_t caps_lock_held = 0x4000;
constexpr std::uint16_t sys_req_held = 0x8000;
}  // namespace bios

// The Print Screen key, which is SysRq with Alt.
constexpr unsigned print_screen_key = 57361;

// The modifier keys, each with its flag and the flags of its kind (either side).
struct modifier_key {
    unsigned code;
    std::uint16_t flag, kind;
};
// Left Shift, Ctrl, Alt, then (after Super, Hyper and Meta) the right ones. Meta is Alt here.
const modifier_key modifier_keys[] = {
    {57441, bios::left_shift, bios::left_shift | bios::right_shift},
    {57442, bios::left_ctrl, bios::left_ctrl | bios::right_ctrl},
    {57443, bios::left_alt, bios::left_alt | bios::right_alt},
    {57446, bios::left_alt, bios::left_alt | bios::right_alt},  // left Meta
    {57447, bios::right_shift, bios::left_shift | bios::right_shift},
    {57448, bios::right_ctrl, bios::left_ctrl | bios::right_ctrl},
    {57449, bios::right_alt, bios::left_alt | bios::right_alt},
    {57452, bios::right_alt, bios::left_alt | bios::right_alt},  // right Meta
};

// The lock keys: the flag of the lock's state and the flag of the key held.
struct lock_key {
    unsigned code;
    std::uint16_t state, held;
};
const lock_key lock_keys[] = {
    {57358, bios::caps_lock, bios::caps_lock_held},      // Caps Lock
    {57360, bios::num_lock, bios::num_lock_held},        // Num Lock
    {57359, bios::scroll_lock, bios::scroll_lock_held},  // Scroll Lock
};

}  // namespace

// The keyboard's state after an event. The key's own press or release sets its flag (the
// modifiers may tell the state before the event or after it, as terminals differ); for every
// other kind the modifiers are the truth, so that a release the program never saw (the window
// left with a key held) is mended by the next event.
void follow(keyboard* k, unsigned code, unsigned modifiers, unsigned type) {
    const bool down = type != release;
    std::uint16_t own = 0;
    for (const modifier_key& m : modifier_keys) {
        if (m.code != code) continue;
        k->flags = down ? (k->flags | m.flag) : (k->flags & ~m.flag);
        own = m.kind;
    }
    for (const lock_key& l : lock_keys) {
        if (l.code != code) continue;
        // Each press toggles the lock, as the BIOS toggles it on the key's make code; the
        // typematic repeats do not.
        if (type == press) k->flags ^= l.state;
        k->flags = down ? (k->flags | l.held) : (k->flags & ~l.held);
        own = l.state;
    }
    if (code == print_screen_key) {
        // SysRq is the Print Screen key with Alt.
        const bool sys_req = down && (modifiers & alt_bit);
        k->flags = sys_req ? (k->flags | bios::sys_req_held) : (k->flags & ~bios::sys_req_held);
    }
    // What every event's modifiers tell: Shift, Ctrl and Alt held, Caps Lock and Num Lock on
    // (Scroll Lock is none of them: only its key tells).
    struct kind {
        std::uint16_t sides, left;
        unsigned bit;
    };
    const kind kinds[] = {
        {bios::left_shift | bios::right_shift, bios::left_shift, shift_bit},
        {bios::left_ctrl | bios::right_ctrl, bios::left_ctrl, ctrl_bit},
        {bios::left_alt | bios::right_alt, bios::left_alt, alt_bit | meta_bit},
        {bios::caps_lock, bios::caps_lock, caps_lock_bit},
        {bios::num_lock, bios::num_lock, num_lock_bit},
    };
    for (const kind& c : kinds) {
        if (c.sides & own) continue;
        if (!(modifiers & c.bit)) {
            k->flags &= ~c.sides;
        } else if (!(k->flags & c.sides)) {
            k->flags |= c.left;  // held, but no event said which side: the left one, as it is
        }
    }
    // The standard byte's Ctrl and Alt are either side's.
    k->flags &= ~(bios::ctrl | bios::alt);
    if (k->flags & (bios::left_ctrl | bios::right_ctrl)) k->flags |= bios::ctrl;
    if (k->flags & (bios::left_alt | bios::right_alt)) k->flags |= bios::alt;
}

void release_all(keyboard* k) { k->flags &= bios::scroll_lock | bios::num_lock | bios::caps_lock; }

}  // namespace kitty_shift_flags
