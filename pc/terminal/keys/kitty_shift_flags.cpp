// The shift and lock state from the kitty keyboard protocol's events, kept as the BIOS keeps its
// shift flags.
#include "pc/terminal/keys/kitty_shift_flags.h"

namespace kitty_shift_flags {

namespace {

using namespace modifier_bits;

// The Print Screen key, which is SysRq with Alt.
constexpr unsigned print_screen_key = 57361;

// The modifier keys, each with its key and the keys of its kind (either side).
struct modifier_key {
    unsigned code;
    unsigned key, kind;
};
// Left Shift, Ctrl, Alt, then (after Super, Hyper and Meta) the right ones. Meta is Alt here.
const modifier_key modifier_keys[] = {
    {57441, shift_keys::left_shift, shift_keys::shift},
    {57442, shift_keys::left_ctrl, shift_keys::ctrl},
    {57443, shift_keys::left_alt, shift_keys::alt},
    {57446, shift_keys::left_alt, shift_keys::alt},  // left Meta
    {57447, shift_keys::right_shift, shift_keys::shift},
    {57448, shift_keys::right_ctrl, shift_keys::ctrl},
    {57449, shift_keys::right_alt, shift_keys::alt},
    {57452, shift_keys::right_alt, shift_keys::alt},  // right Meta
};

// The lock keys: the lock and the key held.
struct lock_key {
    unsigned code;
    unsigned lock, key;
};
const lock_key lock_keys[] = {
    {57358, shift_keys::caps_lock, shift_keys::caps_lock_key},      // Caps Lock
    {57360, shift_keys::num_lock, shift_keys::num_lock_key},        // Num Lock
    {57359, shift_keys::scroll_lock, shift_keys::scroll_lock_key},  // Scroll Lock
};

void set(unsigned* bits, unsigned which, bool on) { *bits = on ? (*bits | which) : (*bits & ~which); }

}  // namespace

// The keyboard's state after an event. The key's own press or release sets its bit (the
// modifiers may tell the state before the event or after it, as terminals differ); for every
// other kind the modifiers are the truth, so that a release the program never saw (the window
// left with a key held) is mended by the next event.
void follow(keyboard* k, unsigned code, unsigned modifiers, unsigned type) {
    const bool down = type != release;
    shift_keys::keyboard& keys = k->keys;
    unsigned own_keys = 0, own_lock = 0;
    for (const modifier_key& m : modifier_keys) {
        if (m.code != code) continue;
        set(&keys.held, m.key, down);
        own_keys = m.kind;
    }
    for (const lock_key& l : lock_keys) {
        if (l.code != code) continue;
        // Each press toggles the lock, as the BIOS toggles it on the key's make code; the
        // typematic repeats do not.
        if (type == press) keys.locks ^= l.lock;
        set(&keys.held, l.key, down);
        own_lock = l.lock;
    }
    // SysRq is the Print Screen key with Alt.
    if (code == print_screen_key) set(&keys.held, shift_keys::sys_req_key, down && (modifiers & alt_bit));
    // What every event's modifiers tell: Shift, Ctrl and Alt held (a side that no event named is
    // the left one, as it is most often), Caps Lock and Num Lock on (Scroll Lock is none of
    // them: only its key tells).
    struct kind {
        unsigned sides, left, bit;
    };
    const kind kinds[] = {
        {shift_keys::shift, shift_keys::left_shift, shift_bit},
        {shift_keys::ctrl, shift_keys::left_ctrl, ctrl_bit},
        {shift_keys::alt, shift_keys::left_alt, alt_bit | meta_bit},
    };
    for (const kind& c : kinds) {
        if (c.sides & own_keys) continue;
        if (!(modifiers & c.bit)) {
            keys.held &= ~c.sides;
        } else if (!(keys.held & c.sides)) {
            keys.held |= c.left;
        }
    }
    const struct {
        unsigned lock, bit;
    } locks[] = {{shift_keys::caps_lock, caps_lock_bit}, {shift_keys::num_lock, num_lock_bit}};
    for (const auto& l : locks) {
        if (l.lock != own_lock) set(&keys.locks, l.lock, (modifiers & l.bit) != 0);
    }
}

void release_all(keyboard* k) { k->keys.held = 0; }

}  // namespace kitty_shift_flags
