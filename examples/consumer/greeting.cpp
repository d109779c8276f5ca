// The greeting window, drawn only through the toolkit: which front shows it is chosen at link time.
#include "greeting.h"

#include "console/key_codes.h"

u16 ask_and_greet(char* name) {
    open_shadow_window(3, 20, 5, 59, 12, 0x1F);  // double frame, bright white on blue
    print_at(24, 7, "Your name:", 0x1F);
    u16 end = input_field(24, 9, name, 20, 0x1F);
    if (end == key_enter) printf_at(24, 11, 0x1E, "Hello, %s", name);
    return end;
}
