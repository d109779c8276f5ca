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

std::uint16_t shift_flags(int fd) {
    unsigned flags = 0;
#ifdef __linux__
    unsigned char locks = 0;
    if (read_locks(fd, &locks)) {
        if (locks & LED_SCR) flags |= 0x10;
        if (locks & LED_NUM) flags |= 0x20;
        if (locks & LED_CAP) flags |= 0x40;
    }
    unsigned char held = 0;
    if (read_modifiers(fd, &held)) {
        bool shift_left = held & (1 << KG_SHIFTL), shift_right = held & (1 << KG_SHIFTR);
        bool ctrl_left = held & (1 << KG_CTRLL), ctrl_right = held & (1 << KG_CTRLR);
        // A keymap without the left and right variants reports plain Shift and Ctrl: the left.
        if (shift_right) flags |= 0x01;
        if (shift_left || ((held & (1 << KG_SHIFT)) && !shift_right)) flags |= 0x02;
        if (held & ((1 << KG_CTRL) | (1 << KG_CTRLL) | (1 << KG_CTRLR))) flags |= 0x04;
        if (held & ((1 << KG_ALT) | (1 << KG_ALTGR))) flags |= 0x08;
        if (ctrl_left || ((held & (1 << KG_CTRL)) && !ctrl_right)) flags |= 0x0100;
        if (held & (1 << KG_ALT)) flags |= 0x0200;
        if (ctrl_right) flags |= 0x0400;
        if (held & (1 << KG_ALTGR)) flags |= 0x0800;
    }
#else
    (void)fd;
#endif
    return static_cast<std::uint16_t>(flags);
}

}  // namespace linux_keyboard
