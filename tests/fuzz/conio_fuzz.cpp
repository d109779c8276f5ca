// Fuzzes the console library (conio.h, dos.h) with arbitrary arguments and keys on the fake PC: a
// program of calls, each with any values. The caller's buffers of gettext, puttext and cgets are
// exactly their documented size between guard bytes, so a read or a write past them is caught;
// so are the cells and registers int86 is given.
#include <conio.h>
#include <dos.h>
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "conio/conio_state.h"
#include "pc/fake/fake_pc.h"
#include "tests/console/toolkit_state.h"
#include "tests/fuzz/guarded_buffer.h"

namespace {

// Coordinates: mostly near the screen, sometimes anything at all.
int any_value(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange<int>(0, 3)) {
    case 0:
        return in.ConsumeIntegral<int>();
    case 1: {
        static const int edges[] = {0, 1, 2, 24, 25, 26, 79, 80, 81, -1, 255, 256, 32767, -32768};
        return edges[in.ConsumeIntegralInRange<std::size_t>(0, sizeof edges / sizeof edges[0] - 1)];
    }
    default:
        return in.ConsumeIntegralInRange<int>(-5, 90);
    }
}

void type_keys(FuzzedDataProvider& in) {
    static const std::uint16_t keys[] = {0x1C0D, 0x011B, 0x0E08, 0x4BE0, 0x4800, 0x3B00,
                                         0x1E61, 0x0231, 0x3920, 0x021A, 0x0C2D, 0x2D78};
    for (int n = in.ConsumeIntegralInRange<int>(0, 12); n > 0; --n) {
        if (in.ConsumeBool()) {
            fake_pc::type_key(in.ConsumeIntegral<std::uint16_t>());
        } else {
            fake_pc::type_key(keys[in.ConsumeIntegralInRange<std::size_t>(0, 11)]);
        }
    }
}

std::string any_text(FuzzedDataProvider& in, std::size_t max_length) {
    std::string s = in.ConsumeRandomLengthString(max_length);
    return s.substr(0, s.find('\0'));
}

// gettext and puttext with a buffer of exactly the rectangle's size (none when it has none). A
// rectangle larger than the screen gets none either: nothing may be read or written for it.
void rectangle_call(FuzzedDataProvider& in, bool get) {
    int l = any_value(in), t = any_value(in), r = any_value(in), b = any_value(in);
    long long w = static_cast<long long>(r) - l + 1, h = static_cast<long long>(b) - t + 1;
    long long size = w > 0 && h > 0 && w <= 80 && h <= 25 ? w * h * 2 : 0;
    guarded buffer(static_cast<std::size_t>(size));
    for (long long i = 0; i < size; ++i) buffer.data()[i] = static_cast<std::uint8_t>(i * 7);
    if (get) {
        gettext(l, t, r, b, buffer.data());
    } else {
        puttext(l, t, r, b, buffer.data());
    }
}

// cscanf with formats whose fields fit their guarded buffers.
void scan_call(FuzzedDataProvider& in) {
    guarded a(sizeof(long)), b(sizeof(long)), text(8);
    switch (in.ConsumeIntegralInRange<int>(0, 4)) {
    case 0:
        cscanf("%d %x", reinterpret_cast<int*>(a.data()), reinterpret_cast<int*>(b.data()));
        break;
    case 1:
        cscanf("%7s%n", text.text(), reinterpret_cast<int*>(a.data()));
        break;
    case 2:
        cscanf("%7[^,],%ld", text.text(), reinterpret_cast<long*>(a.data()));
        break;
    case 3:
        cscanf("%8c", text.text());
        break;
    default:
        cscanf("%hhi%*d%hu", reinterpret_cast<signed char*>(a.data()),
               reinterpret_cast<unsigned short*>(b.data()));
        break;
    }
}

void one_call(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange<int>(0, 17)) {
    case 0:
        window(any_value(in), any_value(in), any_value(in), any_value(in));
        break;
    case 1:
        gotoxy(any_value(in), any_value(in));
        wherex();
        wherey();
        break;
    case 2: {
        std::string s = any_text(in, 200);
        cputs(s.c_str());
        break;
    }
    case 3:
        putch(in.ConsumeIntegral<int>());
        break;
    case 4: {
        std::string s = any_text(in, 600);
        cprintf("%s|%d", s.c_str(), in.ConsumeIntegral<int>());
        break;
    }
    case 5: {
        static void (*const lines[])() = {clrscr,    clreol,   insline,  delline,
                                          highvideo, lowvideo, normvideo};
        lines[in.ConsumeIntegralInRange<std::size_t>(0, 6)]();
        break;
    }
    case 6:
        textattr(in.ConsumeIntegral<int>());
        textcolor(in.ConsumeIntegral<int>());
        textbackground(in.ConsumeIntegral<int>());
        break;
    case 7:
        rectangle_call(in, true);
        break;
    case 8:
        rectangle_call(in, false);
        break;
    case 9:
        movetext(any_value(in), any_value(in), any_value(in), any_value(in), any_value(in),
                 any_value(in));
        break;
    case 10: {
        type_keys(in);
        for (int n = in.ConsumeIntegralInRange<int>(0, 4); n > 0; --n) {
            kbhit();
            if (in.ConsumeBool()) {
                getch();
            } else {
                getche();
            }
            ungetch(in.ConsumeIntegral<int>());
        }
        break;
    }
    case 11: {
        // The documented buffer: str[0] + 2 bytes.
        std::uint8_t size = in.ConsumeIntegral<std::uint8_t>();
        guarded buffer(static_cast<std::size_t>(size) + 2);
        buffer.data()[0] = size;
        type_keys(in);
        cgets(buffer.text());
        break;
    }
    case 12:
        type_keys(in);
        scan_call(in);
        break;
    case 13: {
        text_info info;
        gettextinfo(&info);
        textmode(in.ConsumeIntegral<int>());
        _setcursortype(in.ConsumeIntegral<int>());
        break;
    }
    case 14:
    case 15: {
        union REGS r;
        std::memset(&r, 0, sizeof r);
        r.x.ax = in.ConsumeIntegral<std::uint16_t>();
        r.x.bx = in.ConsumeIntegral<std::uint16_t>();
        r.x.cx = in.ConsumeIntegral<std::uint16_t>();
        r.x.dx = in.ConsumeIntegral<std::uint16_t>();
        r.x.flags = in.ConsumeIntegral<std::uint16_t>();
        static const int interrupts[] = {0x10, 0x16, 0x21, 0x33};
        type_keys(in);
        int86(interrupts[in.ConsumeIntegralInRange<std::size_t>(0, 3)], &r, &r);
        break;
    }
    case 16:
        delay(in.ConsumeIntegral<std::uint16_t>());
        break;
    default:
        fake_pc::set_video_mode(in.ConsumeBool() ? 7 : 3);
        break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    power_on_toolkit();
    conio::power_on();
    FuzzedDataProvider in(data, size);
    try {
        for (int calls = 0; calls < 32 && in.remaining_bytes() > 0; ++calls) one_call(in);
    } catch (const fake_pc::keyboard_empty&) {
        // A read with no key left ends the program, as a user who types no more would.
    }
    return 0;
}
