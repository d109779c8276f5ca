// The emulated PC's int 33h driver, on the state a text-mode mouse driver keeps.
#include "pc/virtual/mouse_driver.h"

#include "pc/pc_rules.h"
#include "pc/virtual/keyboard_buffer.h"
#include "pc/virtual/video_adapter.h"

namespace mouse_driver {

namespace {

// Turns mouse reports from the host into the position, button and count state that a program asks
// for. report() queues each one with a stamp of the keyboard's word count; apply_one() and
// apply_before_keys() take them from the head while they are older than the first waiting key.
// Applying a report goes through move_to(), as do set_position(), the limits and reset(), so the
// position is clamped and the pointer redrawn in one place. The namespace variables are shared by
// all these calls, and reset() must set the button count before buttons can register.
struct pending_report {
    std::uint8_t column, row, buttons;
    std::uint32_t keys_before;  // keyboard_buffer::stored() when it came
};

int button_count = 0;
int counter = -1;  // the pointer shows at 0
std::int16_t x = 0, y = 0;
std::int16_t min_x = 0, max_x = pc_rules::mouse_width - 1;
std::int16_t min_y = 0, max_y = pc_rules::mouse_height - 1;
int down = 0;
int press_count[max_buttons], release_count[max_buttons];
std::int16_t press_x[max_buttons], press_y[max_buttons];
std::int16_t release_x[max_buttons], release_y[max_buttons];

// A ring: the waiting reports start at queue_head and wrap past the end, so head 62 with length 3
// uses slots 62, 63 and 0.
pending_report queue[queue_capacity];
int queue_head = 0, queue_length = 0;

std::int16_t clamp(std::int16_t v, std::int16_t low, std::int16_t high) {
    return v < low ? low : v > high ? high : v;
}

// Clears the low bits, which needs a cell size that is a power of two. With cells of 8, 85 becomes
// 80 and -3 becomes -8.
std::int16_t reported(std::int16_t v) {
    return static_cast<std::int16_t>(v & ~(pc_rules::mouse_cell - 1));
}

// The driver draws its pointer on the cell under the position while the counter is 0; the
// adapter shows it over the page without writing it there, so a program never reads it back.
void place_pointer() {
    if (button_count == 0 || counter < 0) {
        video_adapter::set_pointer(-1);
        return;
    }
    // The range set by the program may reach beyond the screen, so the cell is clamped here
    // without touching x and y.
    int column = x / pc_rules::mouse_cell, row = y / pc_rules::mouse_cell;
    if (column < 0) column = 0;
    if (column >= pc_rules::columns) column = pc_rules::columns - 1;
    if (row < 0) row = 0;
    if (row >= pc_rules::rows) row = pc_rules::rows - 1;
    video_adapter::set_pointer(row * pc_rules::columns + column);
}

// Needs min <= max on both axes, which limit_x() and limit_y() ensure by ordering their ends.
void move_to(std::int16_t new_x, std::int16_t new_y) {
    x = clamp(new_x, min_x, max_x);
    y = clamp(new_y, min_y, max_y);
    place_pointer();
}

// True when the report changed the cell of the position or the buttons.
bool apply(const pending_report& r) {
    const std::int16_t old_x = reported(x), old_y = reported(y);
    const int old_down = down;
    move_to(static_cast<std::int16_t>(r.column * pc_rules::mouse_cell),
            static_cast<std::int16_t>(r.row * pc_rules::mouse_cell));
    // Drops the bits of buttons the mouse lacks: with two buttons the mask is 3, so bit 2 never
    // counts as a press.
    const int now = r.buttons & ((1 << button_count) - 1);
    for (int b = 0; b < button_count; ++b) {
        const int bit = 1 << b;
        // Only a change against the old state counts, so down must keep its old value until the
        // loop ends. The place recorded is the one after the move and the clamping.
        if ((now & bit) && !(down & bit)) {
            ++press_count[b];
            press_x[b] = reported(x);
            press_y[b] = reported(y);
        } else if (!(now & bit) && (down & bit)) {
            ++release_count[b];
            release_x[b] = reported(x);
            release_y[b] = reported(y);
        }
    }
    down = now;
    return reported(x) != old_x || reported(y) != old_y || down != old_down;
}

void clear_counts() {
    for (int b = 0; b < max_buttons; ++b) {
        press_count[b] = release_count[b] = 0;
        press_x[b] = press_y[b] = release_x[b] = release_y[b] = 0;
    }
}

int count_of(int* counts, const std::int16_t* at_x, const std::int16_t* at_y, int button,
             std::int16_t* out_x, std::int16_t* out_y) {
    // A button out of range gets the current position and count 0, and no stored count is cleared.
    if (button < 0 || button >= button_count) {
        *out_x = reported(x);
        *out_y = reported(y);
        return 0;
    }
    *out_x = at_x[button];
    *out_y = at_y[button];
    const int n = counts[button];
    counts[button] = 0;
    return n;
}

void order(std::int16_t* a, std::int16_t* b) {
    if (*a > *b) {
        std::int16_t t = *a;
        *a = *b;
        *b = t;
    }
}

// The oldest report came before the oldest key still waiting (or no key waits).
bool before_the_keys() {
    // With 10 words stored and 3 waiting, the oldest waiting is number 7: a report stamped 7 came
    // before it, one stamped 8 must wait. With no key waiting this equals stored(), which no
    // earlier stamp exceeds.
    const std::uint32_t first_key_waiting =
        keyboard_buffer::stored() - static_cast<std::uint32_t>(keyboard_buffer::count());
    return queue_length > 0 && queue[queue_head].keys_before <= first_key_waiting;
}

// The queue must not be empty; callers check that first.
bool apply_oldest() {
    const bool changed = apply(queue[queue_head]);
    queue_head = (queue_head + 1) % queue_capacity;
    --queue_length;
    return changed;
}

}  // namespace

void power_on() {
    button_count = 0;
    down = 0;
    queue_head = queue_length = 0;
    // reset() leaves the buttons down and the queue alone, so both are cleared above.
    reset(0);
}

int reset(int buttons_found) {
    button_count = buttons_found < 0             ? 0
                   : buttons_found > max_buttons ? max_buttons
                                                 : buttons_found;
    counter = -1;
    min_x = min_y = 0;
    max_x = pc_rules::mouse_width - 1;
    max_y = pc_rules::mouse_height - 1;
    clear_counts();
    // Comes last, because the move clamps to the new range and draws by the new button count and
    // counter.
    move_to(pc_rules::mouse_width / 2, pc_rules::mouse_height / 2);
    return button_count;
}

int buttons() { return button_count; }

void show() {
    // Hides nest: after two hides from 0 the counter is -2, and it takes two shows to bring the
    // pointer back.
    if (counter < 0) ++counter;
    place_pointer();
}

void hide() {
    if (counter > -32768) --counter;
    place_pointer();
}

int state(std::int16_t* out_x, std::int16_t* out_y) {
    *out_x = reported(x);
    *out_y = reported(y);
    return down;
}

void set_position(std::int16_t new_x, std::int16_t new_y) { move_to(new_x, new_y); }

int presses(int button, std::int16_t* out_x, std::int16_t* out_y) {
    return count_of(press_count, press_x, press_y, button, out_x, out_y);
}

int releases(int button, std::int16_t* out_x, std::int16_t* out_y) {
    return count_of(release_count, release_x, release_y, button, out_x, out_y);
}

void limit_x(std::int16_t a, std::int16_t b) {
    order(&a, &b);
    min_x = a;
    max_x = b;
    // Moving to the same place clamps the position to the new range at once.
    move_to(x, y);
}

void limit_y(std::int16_t a, std::int16_t b) {
    order(&a, &b);
    min_y = a;
    max_y = b;
    move_to(x, y);
}

void report(int column, int row, int buttons_down) {
    // A full queue gives up its oldest report even if a key is waiting before it; its press or
    // release is still counted.
    if (queue_length == queue_capacity) apply_oldest();
    pending_report& r = queue[(queue_head + queue_length) % queue_capacity];
    // Clamped before narrowing to a byte, so that column -1 becomes 0 and not 255.
    r.column = static_cast<std::uint8_t>(column < 0 ? 0 : column > 255 ? 255 : column);
    r.row = static_cast<std::uint8_t>(row < 0 ? 0 : row > 255 ? 255 : row);
    r.buttons = static_cast<std::uint8_t>(buttons_down & 7);
    r.keys_before = keyboard_buffer::stored();
    ++queue_length;
}

bool apply_one() {
    while (before_the_keys()) {
        // Reports that change nothing are used up silently, and the loop goes on to the next.
        if (apply_oldest()) return true;
    }
    return false;
}

void apply_before_keys() {
    while (before_the_keys()) apply_oldest();
}

int reports_waiting() { return queue_length; }

}  // namespace mouse_driver
