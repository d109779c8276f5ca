// The greeting on the real terminal; a key ends it.
#include "console/console.h"
#include "greeting.h"

int main() {
    select_video_segment();
    char name[21] = "";
    ask_and_greet(name);
    read_key();
    return 0;
}
