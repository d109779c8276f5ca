// The smallest program on the toolkit: a window with a shadow, one input field, a greeting.
#include "console/console.h"

int main() {
    select_video_segment();
    open_shadow_window(3, 20, 5, 59, 12, 0x1F);  // double frame, bright white on blue
    print_at(24, 7, "Your name:", 0x1F);
    char name[31] = "";
    if (input_field(24, 9, name, 30, 0x1F) == 0x0D)  // Enter: name holds the text
        printf_at(24, 11, 0x1E, "Hello, %s", name);
    read_key();
    return 0;  // said outright: a DOS build is freestanding, where main has no implicit return
}
