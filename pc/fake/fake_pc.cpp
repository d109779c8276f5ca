// The fake front: the virtual PC's services on an in-memory adapter, keyboard queue and clock.
#include "pc/fake/fake_pc.h"

#include <deque>

#include "pc/virtual/dos_calendar.h"
#include "pc/virtual/keystroke_words.h"
#include "pc/pc.h"
#include "pc/virtual/video_adapter.h"

namespace fake_pc {

namespace {

// Holds the words exactly as typed, shared by both keyboard services. The extended calls take the
// front word as it is, while the standard ones first discard what they cannot translate, so mixing
// the two can lose keys an extended read would have returned.
std::deque<std::uint16_t> keys;
std::uint8_t shift_flags = 0;
std::uint8_t shift_flags_high = 0;
std::int64_t clock_base = 0;    // the moment set_clock gave
std::int64_t clock_offset = 0;  // moved by set_date and set_time
unsigned long delay_ms = 0;
void (*delay_observer)(unsigned) = nullptr;
std::string output;

// Moments count hundredths of a second, hence the division by 10. It is applied to the running
// sum, so short waits still add up: three waits of 4 ms give 12 / 10 = 1 hundredth, where dividing
// each one would give 0.
std::int64_t now() { return clock_base + static_cast<std::int64_t>(delay_ms / 10) + clock_offset; }

// Drops keys the standard service does not know from the front of the queue.
bool front_standard(std::uint16_t* word) {
    // The accepted key stays in the queue with its translation in word; a caller that consumes it
    // must pop it. On false the queue has been emptied.
    while (!keys.empty()) {
        if (standard_keystroke(keys.front(), word)) return true;
        keys.pop_front();
    }
    return false;
}

// Runs reset during static initialization, so a program that never calls it still starts powered
// on. It must stay below the variables above: they are initialized in order of definition, and
// reset needs keys and output already constructed.
bool powered_on = [] {
    reset();
    return true;
}();

}  // namespace

const char* keyboard_empty::what() const noexcept { return "fake_pc: no keystroke left"; }

void reset() {
    video_adapter::reset();
    keys.clear();
    shift_flags = 0;
    shift_flags_high = 0;
    // No waits are subtracted here, unlike in set_clock, because delay_ms goes back to zero as
    // well.
    clock_base = dos_calendar::to_moment(2000, 1, 1, 0, 0, 0, 0);
    clock_offset = 0;
    delay_ms = 0;
    delay_observer = nullptr;
    output.clear();
}

void set_video_mode(std::uint8_t mode) { video_adapter::mode = mode; }
void type_key(std::uint16_t keystroke) { keys.push_back(keystroke); }
// Counts raw words, including those the standard service would discard, so the number can fall
// after a mere pc_keystroke_waiting.
std::size_t keys_waiting() { return keys.size(); }
void set_shift_flags(std::uint8_t flags) { shift_flags = flags; }
void set_extended_shift_flags(std::uint8_t high) { shift_flags_high = high; }

std::uint8_t* screen() { return video_adapter::page; }
// A cell is two bytes, character then attribute, in rows of 80: x = 5, y = 2 is at (160 + 5) * 2 =
// 330, its attribute at 331. Nothing checks the range, so x must be 0-79 and y 0-24.
std::uint8_t char_at(int x, int y) { return video_adapter::page[(y * 80 + x) * 2]; }
std::uint8_t attr_at(int x, int y) { return video_adapter::page[(y * 80 + x) * 2 + 1]; }
// Reads page 0's cursor, whichever page the code under test has moved.
int cursor_x() { return video_adapter::cursor_column[0]; }
int cursor_y() { return video_adapter::cursor_row[0]; }
std::uint8_t cursor_start() { return video_adapter::shape_start; }
std::uint8_t cursor_end() { return video_adapter::shape_end; }

void set_clock(int year, int month, int day, int hour, int minute, int second, int hundredths) {
    // Takes off the waits so far because now() adds them back: after 250 ms of waits, 25
    // hundredths are subtracted here and added there, so the clock reads the given time while
    // total_delay_ms keeps its sum.
    clock_base = dos_calendar::to_moment(year, month, day, hour, minute, second, hundredths) -
                 static_cast<std::int64_t>(delay_ms / 10);
    clock_offset = 0;
}

unsigned long total_delay_ms() { return delay_ms; }
void on_delay(void (*observer)(unsigned ms)) { delay_observer = observer; }
const std::string& console_output() { return output; }

std::string row_text(int y, int x, int count) {
    std::string text;
    // Stops at the right edge instead of running into the next row: x = 75 with count 10 gives 5
    // characters.
    for (int i = 0; i < count && x + i < 80; ++i) text += static_cast<char>(char_at(x + i, y));
    return text;
}

}  // namespace fake_pc

using namespace fake_pc;

std::uint8_t pc_video_mode() { return video_adapter::mode; }
std::uint8_t pc_peek(std::uint16_t segment, std::uint16_t offset) {
    return video_adapter::peek(segment, offset);
}
void pc_poke(std::uint16_t segment, std::uint16_t offset, std::uint8_t value) {
    video_adapter::poke(segment, offset, value);
}

void pc_set_cursor_position(std::uint8_t page, std::uint8_t row, std::uint8_t column) {
    video_adapter::set_cursor_position(page, row, column);
}

void pc_read_cursor(std::uint8_t page, std::uint8_t* row, std::uint8_t* column, std::uint8_t* start,
                    std::uint8_t* end) {
    video_adapter::read_cursor(page, row, column, start, end);
}

void pc_set_cursor_shape(std::uint8_t start, std::uint8_t end) {
    video_adapter::set_cursor_shape(start, end);
}

void pc_scroll_up(std::uint8_t left, std::uint8_t top, std::uint8_t right, std::uint8_t bottom,
                  std::uint8_t lines, std::uint8_t attr) {
    video_adapter::scroll(true, left, top, right, bottom, lines, attr);
}
void pc_scroll_down(std::uint8_t left, std::uint8_t top, std::uint8_t right, std::uint8_t bottom,
                    std::uint8_t lines, std::uint8_t attr) {
    video_adapter::scroll(false, left, top, right, bottom, lines, attr);
}
void pc_teletype(std::uint8_t ch) { video_adapter::teletype(ch); }

std::uint16_t pc_read_keystroke() {
    std::uint16_t word;
    if (!front_standard(&word)) throw keyboard_empty();
    // Pops only now, since front_standard leaves the key it found in place.
    keys.pop_front();
    return word;
}
bool pc_keystroke_waiting() {
    std::uint16_t word;
    return front_standard(&word);
}
std::uint8_t pc_shift_flags() { return shift_flags; }

std::uint16_t pc_read_keystroke_ext() {
    if (keys.empty()) throw keyboard_empty();
    std::uint16_t word = keys.front();
    keys.pop_front();
    return word;
}
bool pc_keystroke_waiting_ext() { return !keys.empty(); }
std::uint16_t pc_shift_flags_ext() {
    return static_cast<std::uint16_t>(shift_flags_high << 8 | shift_flags);
}

void pc_get_date(std::uint16_t* year, std::uint8_t* month, std::uint8_t* day,
                 std::uint8_t* weekday) {
    dos_calendar::date_of(now(), year, month, day, weekday);
}
std::uint8_t pc_set_date(std::uint16_t year, std::uint8_t month, std::uint8_t day) {
    // Only clock_offset can change here; the base and the sum of waits stay as they were.
    return dos_calendar::set_date(now(), year, month, day, &clock_offset);
}
void pc_get_time(std::uint8_t* hour, std::uint8_t* minute, std::uint8_t* second,
                 std::uint8_t* hundredths) {
    dos_calendar::time_of(now(), hour, minute, second, hundredths);
}
std::uint8_t pc_set_time(std::uint8_t hour, std::uint8_t minute, std::uint8_t second,
                         std::uint8_t hundredths) {
    return dos_calendar::set_time(now(), hour, minute, second, hundredths, &clock_offset);
}

// Returns at once and only advances the counted time. Code that polls the clock without calling
// this never sees it move.
void pc_wait_ms(std::uint16_t ms) {
    if (delay_observer) delay_observer(ms);
    delay_ms += ms;
}

void pc_write_stdout(const char* bytes, std::size_t count) {
    // The bytes are both recorded unchanged for console_output and teletyped, so output also shows
    // up on the screen and moves the cursor.
    output.append(bytes, count);
    for (std::size_t i = 0; i < count; ++i)
        video_adapter::teletype(static_cast<std::uint8_t>(bytes[i]));
}
