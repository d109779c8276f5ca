// dos.h: delay, and int86 for the BIOS services that pc/pc.h has (video cursor, scrolling, cells
// and teletype; the keyboard; the mouse driver). Every other interrupt is refused, said on the console, so that a
// program that needs more learns it at once instead of going on with registers left as they were.
#include "conio/conio_state.h"
#include "conio/dos.h"
#include "pc/pc.h"

namespace {

constexpr unsigned short carry_flag = 0x0001;
constexpr unsigned short zero_flag = 0x0040;

std::uint16_t text_segment() { return pc_rules::text_segment(pc_video_mode()); }

std::uint16_t cursor_offset() {
    std::uint8_t row, column, start, end;
    pc_read_cursor(0, &row, &column, &start, &end);
    return static_cast<std::uint16_t>((row * pc_rules::columns + column) * 2);
}

char hex_digit(unsigned value) { return "0123456789ABCDEF"[value & 0x0F]; }

void refuse(int intno, unsigned function) {
    char message[] = "int86: interrupt ..h, function ..h, is not provided here\r\n";
    message[17] = hex_digit(static_cast<unsigned>(intno) >> 4);
    message[18] = hex_digit(static_cast<unsigned>(intno));
    message[31] = hex_digit(function >> 4);
    message[32] = hex_digit(function);
    pc_write_stdout(message, sizeof message - 1);
}

// int 10h; false for a function not provided.
bool video(union REGS* r) {
    switch (r->h.ah) {
    case 0x01:
        pc_set_cursor_shape(r->h.ch, r->h.cl);
        return true;
    case 0x02:
        pc_set_cursor_position(r->h.bh, r->h.dh, r->h.dl);
        return true;
    case 0x03:
        pc_read_cursor(r->h.bh, &r->h.dh, &r->h.dl, &r->h.ch, &r->h.cl);
        return true;
    case 0x06:
        pc_scroll_up(r->h.cl, r->h.ch, r->h.dl, r->h.dh, r->h.al, r->h.bh);
        return true;
    case 0x07:
        pc_scroll_down(r->h.cl, r->h.ch, r->h.dl, r->h.dh, r->h.al, r->h.bh);
        return true;
    case 0x08: {
        std::uint16_t offset = cursor_offset();
        r->h.al = pc_peek(text_segment(), offset);
        r->h.ah = pc_peek(text_segment(), static_cast<std::uint16_t>(offset + 1));
        return true;
    }
    case 0x09: {
        // CX copies from the cursor on, running on into the following rows; the cursor stays.
        std::uint16_t offset = cursor_offset();
        for (unsigned n = 0; n < r->x.cx && offset < pc_rules::page_bytes; ++n, offset += 2) {
            pc_poke(text_segment(), offset, r->h.al);
            pc_poke(text_segment(), static_cast<std::uint16_t>(offset + 1), r->h.bl);
        }
        return true;
    }
    case 0x0E:
        pc_teletype(r->h.al);
        return true;
    case 0x0F:
        r->h.al = pc_video_mode();
        r->h.ah = 80;
        r->h.bh = 0;
        return true;
    default:
        return false;
    }
}

// int 16h; the tests for a keystroke tell it by the zero flag only (AX is not the key's word).
bool keyboard(union REGS* r) {
    bool waiting;
    switch (r->h.ah) {
    case 0x00:
        r->x.ax = pc_read_keystroke();
        return true;
    case 0x10:
        r->x.ax = pc_read_keystroke_ext();
        return true;
    case 0x01:
    case 0x11:
        waiting = r->h.ah == 0x01 ? pc_keystroke_waiting() : pc_keystroke_waiting_ext();
        r->x.flags =
            static_cast<unsigned short>(waiting ? r->x.flags & ~zero_flag : r->x.flags | zero_flag);
        return true;
    case 0x02:
        r->h.al = pc_shift_flags();
        return true;
    case 0x12:
        r->x.ax = pc_shift_flags_ext();
        return true;
    default:
        return false;
    }
}

// int 33h, by AX as the mouse driver takes it; positions in its virtual units.
bool mouse(union REGS* r) {
    std::int16_t x, y;
    switch (r->x.ax) {
    case 0x0000: {
        const std::uint8_t buttons = pc_mouse_reset();
        r->x.ax = buttons != 0 ? 0xFFFF : 0x0000;
        r->x.bx = buttons;
        return true;
    }
    case 0x0001:
        pc_mouse_show();
        return true;
    case 0x0002:
        pc_mouse_hide();
        return true;
    case 0x0003:
        r->x.bx = pc_mouse_state(&x, &y);
        break;
    case 0x0004:
        pc_mouse_set_position(static_cast<std::int16_t>(r->x.cx),
                              static_cast<std::int16_t>(r->x.dx));
        return true;
    case 0x0005:
    case 0x0006: {
        // AX the buttons down now; BX the count, CX and DX where the last one was.
        const bool presses = r->x.ax == 0x0005;
        r->x.ax = pc_mouse_state(&x, &y);
        r->x.bx = presses ? pc_mouse_presses(r->h.bl, &x, &y) : pc_mouse_releases(r->h.bl, &x, &y);
        break;
    }
    case 0x0007:
        pc_mouse_limit_x(static_cast<std::int16_t>(r->x.cx), static_cast<std::int16_t>(r->x.dx));
        return true;
    case 0x0008:
        pc_mouse_limit_y(static_cast<std::int16_t>(r->x.cx), static_cast<std::int16_t>(r->x.dx));
        return true;
    default:
        return false;
    }
    r->x.cx = static_cast<unsigned short>(x);
    r->x.dx = static_cast<unsigned short>(y);
    return true;
}

}  // namespace

extern "C" {

void delay(unsigned milliseconds) {
    conio::start();
    do {
        unsigned part = milliseconds > 0xFFFF ? 0xFFFF : milliseconds;
        pc_wait_ms(static_cast<std::uint16_t>(part));
        milliseconds -= part;
    } while (milliseconds > 0);
}

int int86(int intno, union REGS* inregs, union REGS* outregs) {
    conio::start();
    union REGS r = *inregs;
    r.x.cflag = 0;
    r.x.flags = static_cast<unsigned short>(r.x.flags & ~carry_flag);
    bool done = intno == 0x10   ? video(&r)
                : intno == 0x16 ? keyboard(&r)
                : intno == 0x33 ? mouse(&r)
                                : false;
    if (!done) {
        // The mouse driver's functions are numbered by the whole of AX, whose low byte tells it.
        refuse(intno, intno == 0x33 ? r.h.al : r.h.ah);
        r.x.cflag = 1;
        r.x.flags = static_cast<unsigned short>(r.x.flags | carry_flag);
    }
    *outregs = r;
    return r.x.ax;
}

}  // extern "C"
