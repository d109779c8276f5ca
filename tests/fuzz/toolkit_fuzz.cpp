// Fuzzes the console toolkit with arbitrary arguments on the fake PC: a program of calls, each
// with any values. Every caller's buffer is exactly its stated size between guard bytes (poisoned
// for AddressSanitizer where it runs), so a read or a write past it is caught.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "console/console.h"
#include "pc/fake/fake_pc.h"
#include "tests/console/toolkit_state.h"
#include "tests/fuzz/guarded_buffer.h"

namespace {

// Coordinates and counts: mostly near the screen, sometimes anything at all.
i16 any_value(FuzzedDataProvider& in) {
    // Half of the draws (2 and 3) fall to the default near the screen, a quarter take any i16 and
    // a quarter take a listed edge.
    switch (in.ConsumeIntegralInRange<int>(0, 3)) {
    case 0:
        return in.ConsumeIntegral<i16>();
    case 1: {
        static const i16 edges[] = {0,   1,   24,  25,  79,   80,    81,     -1,  -2,
                                    127, 128, 255, 256, 4000, 32767, -32768, 819, 820};
        return edges[in.ConsumeIntegralInRange<std::size_t>(0, sizeof edges / sizeof edges[0] - 1)];
    }
    default:
        return in.ConsumeIntegralInRange<i16>(-90, 170);
    }
}

// Window effects step through their rectangle many times: kept to a span that still reaches
// well off the screen on every side, so that a run stays quick.
i16 window_value(FuzzedDataProvider& in) { return in.ConsumeIntegralInRange<i16>(-20, 100); }

std::string any_text(FuzzedDataProvider& in, std::size_t max_length) {
    std::string s = in.ConsumeRandomLengthString(max_length);
    // Cutting at the first zero byte makes size() equal to the length a C string reader sees,
    // which the text_length check in one_call relies on. With no zero in it, find gives npos and
    // the whole string is kept.
    return s.substr(0, s.find('\0'));
}

void type_keys(FuzzedDataProvider& in) {
    int n = in.ConsumeIntegralInRange<int>(0, 12);
    for (int i = 0; i < n; ++i) {
        static const std::uint16_t keys[] = {0x1C0D, 0x011B, 0x0E08, 0x47E0, 0x4BE0, 0x4DE0,
                                             0x4FE0, 0x52E0, 0x53E0, 0x4700, 0x5300, 0x1E61};
        if (in.ConsumeBool()) {
            fake_pc::type_key(in.ConsumeIntegral<std::uint16_t>());
        } else {
            // The bound 11 is the last index of the twelve keys above and is written by hand, so
            // it has to change together with the table.
            fake_pc::type_key(keys[in.ConsumeIntegralInRange<std::size_t>(0, 11)]);
        }
    }
}

// The line editor's text: buffer of max_length + 1 bytes (none when negative), and never less
// than the text it holds.
void line_editor_call(FuzzedDataProvider& in, bool input) {
    i16 x = any_value(in), y = any_value(in);
    i16 max_length = in.ConsumeBool() ? in.ConsumeIntegralInRange<i16>(-3, 90) : any_value(in);
    i16 index = any_value(in);
    i16 attr = in.ConsumeIntegral<i16>();
    std::string text = any_text(in, 100);
    // A max_length of 90 states 91 bytes, with one for the closing zero; -3 states none. The sum
    // is made in size_t, so 32767 gives 32768 and does not wrap.
    std::size_t stated = max_length >= 0 ? static_cast<std::size_t>(max_length) + 1 : 0;
    // The larger of the two sizes is taken so that the copy below fits. With max_length 3 and a
    // text of 10 characters the stated size is 4, but the buffer gets 11 bytes.
    guarded buffer(stated > text.size() + 1 ? stated : text.size() + 1);
    std::memcpy(buffer.data(), text.c_str(), text.size() + 1);
    // The keys must be queued before the editor runs, since it reads them from the fake PC and a
    // read with none left throws keyboard_empty. Catching that here ends only this call, and the
    // rest of the program of calls goes on.
    type_keys(in);
    try {
        if (input) {
            input_field(x, y, buffer.text(), max_length, attr);
        } else {
            edit_field(x, y, buffer.text(), max_length, index, attr);
        }
    } catch (const fake_pc::keyboard_empty&) {
    }
    // The buffer is declared outside the try block, so its guards are checked whether the editor
    // returned or was left by the exception.
    buffer.check();
}

void rectangle_call(FuzzedDataProvider& in, bool save) {
    i16 l = any_value(in), t = any_value(in), r = any_value(in), b = any_value(in);
    // The sides are widened before the subtraction: l = -32768 and r = 32767 give w = 65536, and
    // two such sides make a size of 8589934592, more than 32 bits hold.
    long long w = static_cast<long long>(r) - l + 1, h = static_cast<long long>(b) - t + 1;
    // An inverted rectangle gets a buffer of size 0, whose data() points straight at the rear
    // guard, so even one byte written there is caught.
    long long size = w > 0 && h > 0 ? w * h * 2 : 0;
    // The limit is 262144 bytes. The widest rectangle from the near-screen range, -90 to 170 on
    // both axes, is 261 by 261 cells or 136242 bytes, so it still reaches the call, though it is
    // far larger than the screen.
    if (size > (1 << 18)) return;  // a buffer that large is no caller's
    guarded buffer(static_cast<std::size_t>(size));
    // The pattern gives restore_rect varied characters and attributes to draw; as 7 is odd, it
    // goes through all 256 byte values before repeating.
    for (long long i = 0; i < size; ++i) buffer.data()[i] = static_cast<std::uint8_t>(i * 7);
    if (save) {
        save_rect(l, t, r, b, buffer.data());
    } else {
        restore_rect(l, t, r, b, buffer.data());
    }
}

using window_routine = void (*)(i16, i16, i16, i16, i16, i16);
// Every entry takes style, left, top, right, bottom and attribute in that order. The default case
// of one_call takes its range from the table's size, so a routine added here is picked up without
// another change.
const window_routine windows[] = {
    draw_frame,
    open_window,
    open_shadow_window,
    explode_window,
    explode_shadow_window,
    unfold_window_horizontal,
    unfold_shadow_window_horizontal,
    unfold_window_vertical,
    unfold_shadow_window_vertical,
    sweep_window_right,
    sweep_shadow_window_right,
    sweep_window_left,
    sweep_shadow_window_left,
    sweep_window_down,
    sweep_shadow_window_down,
    sweep_window_up,
    sweep_shadow_window_up,
};

// The first number drawn picks the call. Cases that share a body make it likelier, and 27 to 30
// fall to the default, so window effects get four chances in 31. When the input runs out inside a
// call, the provider gives the lowest value of each range, so the call still completes.
void one_call(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange<int>(0, 30)) {
    case 0:
        fake_pc::set_video_mode(in.ConsumeBool() ? 7 : in.ConsumeIntegral<std::uint8_t>());
        // The segment is selected again after each change of mode, as it is after power-on.
        select_video_segment();
        break;
    case 1: {
        i16 x = any_value(in), y = any_value(in);
        put_cell(x, y, in.ConsumeIntegral<i16>(), in.ConsumeIntegral<i16>());
        break;
    }
    case 2: {
        i16 x = any_value(in), y = any_value(in);
        set_cursor(x, y);
        break;
    }
    case 3: {
        set_text_align(in.ConsumeIntegral<i16>());
        std::string text = any_text(in, 300);
        guarded buffer(text.size() + 1);
        std::memcpy(buffer.data(), text.c_str(), text.size() + 1);
        i16 x = any_value(in), y = any_value(in);
        print_at(x, y, buffer.text(), in.ConsumeIntegral<i16>());
        // At most 300 characters were drawn, so the cast to i16 loses nothing and a different
        // length is a real mismatch.
        if (text_length(buffer.text()) != static_cast<i16>(text.size())) abort();
        break;
    }
    case 4: {
        // Formatted text beyond the 128-byte buffer, from a long string or a wide field.
        std::string text = any_text(in, 400);
        i16 x = any_value(in), y = any_value(in);
        int width = in.ConsumeIntegralInRange<int>(-1000, 1000);
        if (in.ConsumeBool()) {
            // The width is passed twice, once for the * and once as the value. A negative one pads
            // on the right, so 400 characters of text with -1000 make 1401 characters.
            printf_at(x, y, 31, "%s|%*d", text.c_str(), width, width);
        } else {
            printf_at(x, y, 31, "X:%2d(%2d) Y:%2d(%2d)", x, y, width, width);
        }
        break;
    }
    case 5: {
        guarded ch(sizeof(i16)), attr(sizeof(i16));
        i16 x = any_value(in), y = any_value(in);
        get_cell(x, y, reinterpret_cast<i16*>(ch.data()), reinterpret_cast<i16*>(attr.data()));
        get_attr(x, y, reinterpret_cast<i16*>(attr.data()));
        break;
    }
    case 6: {
        i16 x = any_value(in), y = any_value(in);
        put_attr(x, y, in.ConsumeIntegral<i16>());
        break;
    }
    case 7:
    case 8:
    case 9:
    case 10: {
        // Four case labels lead here for four routines, so each is as likely as a call with a case
        // of its own. All the values are drawn before the choice is acted on, and count may be
        // zero or negative.
        int which = in.ConsumeIntegralInRange<int>(0, 3);
        i16 x = any_value(in), y = any_value(in), ch = in.ConsumeIntegral<i16>();
        i16 attr = in.ConsumeIntegral<i16>(), count = any_value(in);
        if (which == 0) fill_row(x, y, ch, attr, count);
        if (which == 1) fill_column(x, y, ch, attr, count);
        if (which == 2) paint_row(x, y, attr, count);
        if (which == 3) paint_column(x, y, attr, count);
        break;
    }
    case 11:
        rectangle_call(in, true);
        break;
    case 12:
        rectangle_call(in, false);
        break;
    case 13: {
        i16 s = in.ConsumeIntegral<i16>(), e = in.ConsumeIntegral<i16>();
        set_cursor_shape(s, e);
        // One byte each: a routine that stored a wider value through these pointers would write
        // into the guard.
        guarded a(1), b(1);
        get_cursor_shape(a.data(), b.data());
        get_cursor(a.data(), b.data());
        break;
    }
    case 14:
        if (in.ConsumeBool()) {
            show_cursor();
        } else {
            hide_cursor();
        }
        set_edit_cursor(in.ConsumeIntegral<i16>());
        break;
    case 15:
    case 16: {
        i16 l = any_value(in), t = any_value(in), r = any_value(in), b = any_value(in);
        i16 lines = any_value(in), attr = in.ConsumeIntegral<i16>();
        if (in.ConsumeBool()) {
            scroll_up(l, t, r, b, lines, attr);
        } else {
            scroll_down(l, t, r, b, lines, attr);
        }
        break;
    }
    case 17:
        clear_screen();
        break;
    case 18: {
        type_keys(in);
        unread_key(in.ConsumeIntegral<std::uint16_t>());
        // The catch stands outside the loop, so a read without a key ends the remaining reads,
        // while the shift state calls below still run.
        try {
            for (int i = in.ConsumeIntegralInRange<int>(0, 4); i > 0; --i) {
                if (in.ConsumeBool()) {
                    read_key();
                } else {
                    read_key_ext();
                }
                key_ready();
                key_ready_ext();
            }
        } catch (const fake_pc::keyboard_empty&) {
        }
        fake_pc::set_shift_flags(in.ConsumeIntegral<std::uint8_t>());
        shift_state();
        shift_state_ext();
        break;
    }
    case 19: {
        set_date(in.ConsumeIntegral<i16>(), in.ConsumeIntegral<i16>(), in.ConsumeIntegral<i16>());
        set_time(in.ConsumeIntegral<i16>(), in.ConsumeIntegral<i16>(), in.ConsumeIntegral<i16>());
        // Four results are needed although the setters take three values each; the same buffers
        // serve both getters.
        guarded a(2), b(2), c(2), d(2);
        get_date(reinterpret_cast<i16*>(a.data()), reinterpret_cast<i16*>(b.data()),
                 reinterpret_cast<i16*>(c.data()), reinterpret_cast<i16*>(d.data()));
        get_time(reinterpret_cast<i16*>(a.data()), reinterpret_cast<i16*>(b.data()),
                 reinterpret_cast<i16*>(c.data()), reinterpret_cast<i16*>(d.data()));
        break;
    }
    case 20: {
        std::string text = any_text(in, 120);
        // For "abc" this is 5 bytes: three characters, the zero and one spare byte for the zero to
        // move into. The position may be negative or beyond the end.
        guarded buffer(text.size() + 2);  // room for the space it opens
        std::memcpy(buffer.data(), text.c_str(), text.size() + 1);
        insert_space(buffer.text(), any_value(in));
        break;
    }
    case 21: {
        std::string text = any_text(in, 120);
        // There is no spare byte here, as deleting never lengthens the text; an empty text leaves
        // a buffer of just its zero.
        guarded buffer(text.size() + 1);
        std::memcpy(buffer.data(), text.c_str(), text.size() + 1);
        delete_char(buffer.text(), any_value(in));
        break;
    }
    case 22:
    case 23:
        line_editor_call(in, false);
        break;
    case 24:
        line_editor_call(in, true);
        break;
    case 25:
    case 26: {
        i16 style =
            in.ConsumeBool() ? in.ConsumeIntegralInRange<i16>(-2, 26) : in.ConsumeIntegral<i16>();
        i16 l = any_value(in), t = any_value(in), r = any_value(in), b = any_value(in);
        draw_frame(style, l, t, r, b, in.ConsumeIntegral<i16>());
        draw_shadow(in.ConsumeIntegral<i16>(), l, t, r, b);
        break;
    }
    default: {
        window_routine w = windows[in.ConsumeIntegralInRange<std::size_t>(
            0, sizeof windows / sizeof windows[0] - 1)];
        // Styles stay near the small numbers here; draw_frame gets arbitrary ones in the case
        // above.
        i16 style = in.ConsumeIntegralInRange<i16>(-2, 26);
        i16 l = window_value(in), t = window_value(in), r = window_value(in), b = window_value(in);
        w(style, l, t, r, b, in.ConsumeIntegral<i16>());
        break;
    }
    }
    // This runs after every call, whichever was picked, and so needs no case of its own.
    swap_attr(in.ConsumeIntegral<i16>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The fuzzer runs many inputs in one process, so the toolkit is powered on before each one,
    // and the segment is selected before the first call draws.
    power_on_toolkit();
    select_video_segment();
    FuzzedDataProvider in(data, size);
    // Each call draws at least its own number, so the input shrinks on every turn; 32 calls bound
    // a long one. No handler for keyboard_empty is needed here because the calls that read keys
    // catch it themselves.
    for (int calls = 0; calls < 32 && in.remaining_bytes() > 0; ++calls) one_call(in);
    return 0;
}
