// Shift and lock flags read from the Linux console: KDGKBLED for the locks, TIOCLINUX 6 for the
// modifier keys held down.
#include "pc/terminal/keys/linux_keyboard.h"

#include <sys/ioctl.h>

#ifdef __linux__
#include <linux/kd.h>
#include <linux/keyboard.h>
#include <linux/tiocl.h>
#endif

namespace linux_keyboard {

namespace {

#ifdef __linux__
bool read_locks(int fd, unsigned char* locks) {
    char flags = 0;
    if (ioctl(fd, KDGKBLED, &flags) == 0) {
        *locks = static_cast<unsigned char>(flags) & 7;
        return true;
    }
    // Older kernels and some drivers answer only for the lights, which follow the locks.
    if (ioctl(fd, KDGETLED, &flags) == 0) {
        *locks = static_cast<unsigned char>(flags) & 7;
        return true;
    }
    return false;
}

bool read_modifiers(int fd, unsigned char* modifiers) {
    char request[1] = {TIOCL_GETSHIFTSTATE};
    if (ioctl(fd, TIOCLINUX, request) != 0) return false;
    *modifiers = static_cast<unsigned char>(request[0]);
    return true;
}
#endif

}  // namespace

bool answers(int fd) {
#ifdef __linux__
    unsigned char locks, modifiers;
    return read_locks(fd, &locks) || read_modifiers(fd, &modifiers);
#else
    (void)fd;
    return false;
#endif
}

shift_keys::keyboard keys_of(unsigned char locks, unsigned char held) {
    shift_keys::keyboard k;
#ifdef __linux__
    if (locks & LED_SCR) k.locks |= shift_keys::scroll_lock;
    if (locks & LED_NUM) k.locks |= shift_keys::num_lock;
    if (locks & LED_CAP) k.locks |= shift_keys::caps_lock;
    const bool shift_right = held & (1 << KG_SHIFTR), ctrl_right = held & (1 << KG_CTRLR);
    // A keymap without the left and right variants reports plain Shift and Ctrl: the left.
    if (shift_right) k.held |= shift_keys::right_shift;
    if ((held & (1 << KG_SHIFTL)) || ((held & (1 << KG_SHIFT)) && !shift_right)) {
        k.held |= shift_keys::left_shift;
    }
    if (ctrl_right) k.held |= shift_keys::right_ctrl;
    if ((held & (1 << KG_CTRLL)) || ((held & (1 << KG_CTRL)) && !ctrl_right)) {
        k.held |= shift_keys::left_ctrl;
    }
    if (held & (1 << KG_ALT)) k.held |= shift_keys::left_alt;
    if (held & (1 << KG_ALTGR)) k.held |= shift_keys::right_alt;
#else
    (void)locks;
    (void)held;
#endif
    return k;
}

shift_keys::keyboard keys(int fd) {
    unsigned char locks = 0, held = 0;
#ifdef __linux__
    if (!read_locks(fd, &locks)) locks = 0;
    if (!read_modifiers(fd, &held)) held = 0;
#else
    (void)fd;
#endif
    return keys_of(locks, held);
}

}  // namespace linux_keyboard
