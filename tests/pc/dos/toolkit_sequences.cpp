// The sequences of the differential test, one or more per toolkit area.
#include "tests/pc/dos/toolkit_sequences.h"

#include "console/console.h"
#include "console/key_codes.h"
#include "pc/pc.h"
#include "tests/pc/dos/conio_sequences.h"

namespace {

// Every cell a letter in an attribute of its own, so that moved or lost cells show.
void fill_pattern() {
    for (i16 y = 0; y < 25; ++y) {
        for (i16 x = 0; x < 80; ++x) {
            put_cell(x, y, static_cast<i16>('a' + (x + y) % 26),
                     static_cast<i16>(0x40 + (x + 7 * y) % 64));
        }
    }
}

void core_text() {
    put_cell(0, 0, 'A', 0x1F);
    put_cell(79, 24, 'Z', 0x4E);
    put_cell(80, 0, 'w', 0x2A);   // the cell (0, 1)
    put_cell(-1, 30, 'q', 0x70);  // outside the page: dropped
    put_cell(0, 25, 'q', 0x70);
    print_at(5, 3, "left aligned", 0x07);
    set_text_align(2);
    print_at(40, 4, "centred", 0x1E);
    set_text_align(3);
    print_at(79, 5, "right aligned", 0x30);
    set_text_align(1);
    print_at(75, 6, "runs past the row's end", 0x0F);
    printf_at(2, 8, 0x0A, "%d|%5d|%-5d|%05d|%+d|% d", -42, 42, 42, 42, 7, 7);
    printf_at(2, 9, 0x0B, "%u %x %X %#x %#06X", 65535u, 0xBEEFu, 0xBEEFu, 255u, 255u);
    printf_at(2, 10, 0x0C, "%c%c %s|%8s|%-8s|%.3s|%%", 'O', 'K', "str", "right", "left",
              "cut here");
    printf_at(2, 11, 0x0D, "%ld %lu %lx %hd %hu", -100000L, 4000000000UL, 0xCAFEF00DUL, 70000,
              70000);
    printf_at(2, 12, 0x0E, "%*d|%-*d|%.*d|%3.1s", 6, 12, 6, 12, 4, 12, "xyz");
    char line[140];
    for (int i = 0; i < 139; ++i) line[i] = static_cast<char>('0' + i % 10);
    line[139] = 0;
    printf_at(0, 14, 0x07, "%s", line);  // cut at 127 characters
    set_cursor(33, 17);
}

void cell_runs() {
    fill_row(70, 2, '=', 0x1F, 20);  // on into row 3
    fill_row(0, 4, '-', 0x2E, 0);
    fill_column(3, 20, '|', 0x3F, 10);  // below the page: dropped
    paint_row(10, 6, 0x4F, 30);
    paint_column(50, 0, 0x5E, 25);
    i16 ch, attr, only;
    get_cell(70, 2, &ch, &attr);
    get_attr(50, 7, &only);
    printf_at(0, 8, 0x07, "%d %d %d", ch, attr, only);
    get_cell(0, 25, &ch, &attr);  // off the page: reads 0
    printf_at(0, 9, 0x07, "%d %d", ch, attr);
    put_attr(1, 9, 0x71);
    put_attr(2000, 0, 0x71);
}

void rectangles() {
    fill_pattern();
    static u8 saved[12 * 6 * 2];
    save_rect(10, 5, 21, 10, saved);
    fill_row(0, 7, ' ', 0x07, 80);
    restore_rect(40, 15, 51, 20, saved);
    static u8 corner[4 * 2 * 2];
    save_rect(78, 23, 81, 24, corner);  // columns 80 and 81 wrap into the next row's start
    restore_rect(0, 0, 3, 1, corner);
}

void cursor_shapes() {
    u8 start, end, x, y;
    set_cursor_shape(0, 7);
    get_cursor_shape(&start, &end);
    printf_at(0, 0, 0x07, "%d-%d", start, end);
    hide_cursor();
    get_cursor_shape(&start, &end);
    printf_at(0, 1, 0x07, "%d-%d %d", start, end, cursor_visible);
    show_cursor();
    set_edit_cursor(1);
    get_cursor_shape(&start, &end);
    printf_at(0, 2, 0x07, "%d-%d %d", start, end, cursor_visible);
    set_edit_cursor(0);
    set_cursor(44, 12);
    get_cursor(&x, &y);
    printf_at(0, 3, 0x07, "%d,%d", x, y);
    set_cursor_shape(3, 5);
}

void hidden_cursor() {
    set_cursor(10, 10);
    hide_cursor();
}

void scrolling() {
    fill_pattern();
    scroll_up(2, 2, 20, 10, 3, 0x1F);
    scroll_down(30, 2, 50, 10, 2, 0x2E);
    scroll_up(55, 0, 70, 5, 0, 0x3F);      // 0 lines blanks the window
    scroll_down(60, 12, 90, 30, 4, 0x4E);  // clipped to the screen
    scroll_up(5, 15, 15, 18, 9, 0x5E);     // more lines than rows
    scroll_up(40, 20, 30, 22, 1, 0x6E);    // inside out: nothing
}

void cleared_screen() {
    fill_pattern();
    clear_screen();
}

void frames() {
    static const i16 styles[] = {0, 1, 2, 3, 4, 5, 10, 11, 12, 13, 21, 7, -1};
    i16 x = 0;
    for (i16 style : styles) {
        draw_frame(style, x, 1, static_cast<i16>(x + 5), 4, static_cast<i16>(0x10 + style));
        x = static_cast<i16>(x + 6);
    }
    draw_frame(1, 10, 6, 10, 6, 0x1F);
    draw_frame(0, 70, 20, 85, 30, 0x2F);
}

void shadows() {
    fill_pattern();
    draw_shadow(1, 5, 5, 20, 10);
    draw_shadow(0, 30, 5, 45, 10);
    draw_shadow(1, 60, 20, 78, 24);
    open_window(2, 2, 14, 20, 18, 0x1E);
    open_shadow_window(3, 30, 14, 50, 19, 0x4F);
}

void mono_shadows() {
    fill_pattern();
    draw_shadow(0, 5, 5, 20, 10);
    open_shadow_window(1, 30, 5, 50, 12, 0x70);
    set_cursor_shape(11, 12);
    set_cursor(1, 1);
}

// The openings, each on windows of a few shapes: wide, tall, tiny and off the edge.
void openings(void (*open)(i16, i16, i16, i16, i16, i16)) {
    fill_pattern();
    open(0, 2, 2, 40, 12, 0x1F);
    open(1, 50, 1, 57, 22, 0x2E);
    open(2, 44, 14, 46, 16, 0x3F);
    open(3, 5, 16, 34, 21, 0x4E);
    open(12, 70, 20, 84, 27, 0x5F);
}

void explode() { openings(explode_window); }
void explode_shadow() { openings(explode_shadow_window); }
void unfold_h() { openings(unfold_window_horizontal); }
void unfold_h_shadow() { openings(unfold_shadow_window_horizontal); }
void unfold_v() { openings(unfold_window_vertical); }
void unfold_v_shadow() { openings(unfold_shadow_window_vertical); }
void sweep_r() { openings(sweep_window_right); }
void sweep_r_shadow() { openings(sweep_shadow_window_right); }
void sweep_l() { openings(sweep_window_left); }
void sweep_l_shadow() { openings(sweep_shadow_window_left); }
void sweep_d() { openings(sweep_window_down); }
void sweep_d_shadow() { openings(sweep_shadow_window_down); }
void sweep_u() { openings(sweep_window_up); }
void sweep_u_shadow() { openings(sweep_shadow_window_up); }
void plain_open() { openings(open_window); }
void shadow_open() { openings(open_shadow_window); }

const std::uint16_t editing_keys[] = {0x1E61, 0x3062, 0x2E63, 0x4BE0, 0x4BE0, 0x1F73,
                                      0x47E0, 0x2C7A, 0x53E0, 0x4FE0, 0x0E08, 0x52E0,
                                      0x4BE0, 0x2D78, 0x1C0D,  // the first field ends on Enter
                                      0x2064, 0x011B,          // the second is left with Esc
                                      0x1265, 0x4DE0, 0x3C00, 0x1C0D, 0};

void line_editor() {
    char text[21] = "hello";
    u16 key = edit_field(5, 3, text, 20, 2, 0x1E);
    printf_at(5, 5, 0x07, "[%s] %x", text, key);
    char second[11] = "keep";
    key = input_field(5, 7, second, 10, 0x70);
    printf_at(5, 9, 0x07, "[%s] %x", second, key);
    char third[6] = "abcde";
    key = input_field(5, 11, third, 5, 0x2F);  // the first character replaces the text
    printf_at(5, 13, 0x07, "[%s] %x %x", third, key, swap_attr(0x1E));
}

const std::uint16_t status_keys[] = {0x8500, 0x1E61, 0x8500, 0x4800 + 0xE0, 0xE00D, 0x3062, 0};

void keyboard_status() {
    i16 ready = key_ready();
    i16 ready_ext = key_ready_ext();
    u16 first = read_key();       // F11 is skipped by the standard service
    u16 second = read_key_ext();  // ... and read by the extended one
    u16 third = read_key();       // grey Up reads as the keypad's
    u16 fourth = read_key();      // keypad Enter as Enter
    unread_key(0x1234);
    u16 pushed = read_key_ext();
    u16 last = read_key_ext();
    printf_at(0, 0, 0x07, "%d %d %x %x %x %x %x %x", ready, ready_ext, first, second, third, fourth,
              pushed, last);
    printf_at(0, 1, 0x07, "%d %d %d %d", key_ready(), key_ready_ext(), shift_state(),
              shift_state_ext());
}

void clock() {
    i16 year, month, day, weekday, hour, minute, second, hundredths;
    set_date(2024, 2, 29);
    set_date(2023, 2, 29);  // no such day: refused
    set_date(1979, 5, 5);   // before DOS's calendar: refused
    get_date(&year, &month, &day, &weekday);
    printf_at(0, 0, 0x07, "%04d-%02d-%02d %d", year, month, day, weekday);
    set_date(2099, 12, 31);
    get_date(&year, &month, &day, &weekday);
    printf_at(0, 1, 0x07, "%04d-%02d-%02d %d", year, month, day, weekday);
    set_date(2100, 1, 1);  // after it: refused
    set_date(2024, 13, 1);
    set_date(2024, 4, 31);
    get_date(&year, &month, &day, &weekday);
    printf_at(0, 2, 0x07, "%04d-%02d-%02d %d", year, month, day, weekday);
    // DOSBox keeps its clock whatever int 21h 2Dh is told (and says it took the time), so the
    // time is set and read here but not shown: only the calls themselves are compared.
    set_time(13, 45, 0);
    set_time(24, 0, 0);
    get_time(&hour, &minute, &second, &hundredths);
    printf_at(0, 3, 0x07, "%d", hour >= 0 && hour < 24 && minute >= 0 && minute < 60);
}

// Not a toolkit call but the service behind the editor's message: standard output on the
// console, teletyped at the cursor in each cell's own attribute, wrapping at column 80 and
// scrolling the screen at row 25. The new row takes the attribute of the cell the cursor stood
// on in the IBM BIOS (and the emulated PC), attribute 7 in DOSBox's: row 24 is painted 7 first,
// so that the comparison is of the scrolling itself.
void standard_output() {
    fill_pattern();
    paint_row(0, 24, 0x07, 80);
    set_cursor(70, 3);
    pc_write_stdout("File Creation is failed! Check your disk!", 41);
    set_cursor(60, 24);
    pc_write_stdout("the last row runs over\r\nand a new line", 38);
    pc_teletype(8);
    pc_teletype(8);
    pc_teletype('!');
    set_cursor(5, 24);
    pc_teletype('\n');
}

}  // namespace

const toolkit_sequence toolkit_sequences[] = {
    {"core", "text, alignment and printf_at", 3, nullptr, core_text},
    {"cell runs", "rows, columns and reading back", 3, nullptr, cell_runs},
    {"rectangles", "save and restore", 3, nullptr, rectangles},
    {"cursor", "shapes and position", 3, nullptr, cursor_shapes},
    {"cursor", "hidden", 3, nullptr, hidden_cursor},
    {"scrolling", "up, down, clipped, blanked", 3, nullptr, scrolling},
    {"scrolling", "clear_screen", 3, nullptr, cleared_screen},
    {"frames", "every style", 3, nullptr, frames},
    {"shadows", "both kinds and the windows", 3, nullptr, shadows},
    {"openings", "explode_window", 3, nullptr, explode},
    {"openings", "explode_shadow_window", 3, nullptr, explode_shadow},
    {"openings", "unfold_window_horizontal", 3, nullptr, unfold_h},
    {"openings", "unfold_shadow_window_horizontal", 3, nullptr, unfold_h_shadow},
    {"openings", "unfold_window_vertical", 3, nullptr, unfold_v},
    {"openings", "unfold_shadow_window_vertical", 3, nullptr, unfold_v_shadow},
    {"openings", "sweep_window_right", 3, nullptr, sweep_r},
    {"openings", "sweep_shadow_window_right", 3, nullptr, sweep_r_shadow},
    {"openings", "sweep_window_left", 3, nullptr, sweep_l},
    {"openings", "sweep_shadow_window_left", 3, nullptr, sweep_l_shadow},
    {"openings", "sweep_window_down", 3, nullptr, sweep_d},
    {"openings", "sweep_shadow_window_down", 3, nullptr, sweep_d_shadow},
    {"openings", "sweep_window_up", 3, nullptr, sweep_u},
    {"openings", "sweep_shadow_window_up", 3, nullptr, sweep_u_shadow},
    {"openings", "open_window", 3, nullptr, plain_open},
    {"openings", "open_shadow_window", 3, nullptr, shadow_open},
    {"line editor", "edit_field and input_field", 3, editing_keys, line_editor},
    {"keyboard", "tests, readers and shift flags", 3, status_keys, keyboard_status},
    {"clock", "date and time set and read", 3, nullptr, clock},
    {"standard output", "teletyped on the console", 3, nullptr, standard_output},
    {"core", "text in mode 7", 7, nullptr, core_text},
    {"standard output", "mode 7", 7, nullptr, standard_output},
    {"shadows", "mode 7", 7, nullptr, mono_shadows},
    {"openings", "explode_shadow_window in mode 7", 7, nullptr, explode_shadow},
    {"line editor", "mode 7", 7, editing_keys, line_editor},
    {"conio", "output in a window", 3, nullptr, conio_sequences::output_in_a_window},
    {"conio", "attributes and lines", 3, nullptr, conio_sequences::attributes_and_lines},
    {"conio", "formats and rectangles", 3, nullptr, conio_sequences::formats_and_rectangles},
    {"conio", "keys and lines read", 3, conio_sequences::keys,
     conio_sequences::keys_and_lines_read},
    {"conio", "BIOS calls", 3, nullptr, conio_sequences::bios_calls},
    {"conio", "output in a window, mode 7", 7, nullptr, conio_sequences::output_in_a_window},
    {"conio", "BIOS calls, mode 7", 7, nullptr, conio_sequences::bios_calls},
};

const int toolkit_sequence_count = sizeof toolkit_sequences / sizeof toolkit_sequences[0];

void run_toolkit_sequence(int index) {
    select_video_segment();
    toolkit_sequences[index].run();
}
