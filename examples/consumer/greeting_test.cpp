// The greeting on the fake front, without a terminal: keys typed as keystroke words, then the
// cells it drew read back and compared with what the window should show.
#include "greeting.h"

#include <cstdio>
#include <cstring>

#include "console/console.h"
#include "pc/fake/fake_pc.h"

namespace {

int failures = 0;
int checked = 0;

void expect_cell(int x, int y, int ch, int attr) {
    ++checked;
    if (fake_pc::char_at(x, y) == ch && fake_pc::attr_at(x, y) == attr) return;
    std::printf("cell (%d, %d): %02Xh in %02Xh, not %02Xh in %02Xh\n", x, y, fake_pc::char_at(x, y),
                fake_pc::attr_at(x, y), ch, attr);
    ++failures;
}

void expect_text(int x, int y, const char* text, int attr) {
    for (int i = 0; text[i] != 0; ++i)
        expect_cell(x + i, y, static_cast<unsigned char>(text[i]), attr);
}

}  // namespace

int main() {
    fake_pc::reset();
    select_video_segment();
    for (std::uint16_t word : {0x2C5A, 0x186F, 0x1265, 0x1C0D}) fake_pc::type_key(word);  // Zoe
    char name[21] = "";
    u16 end = ask_and_greet(name);

    if (end != 0x0D || std::strcmp(name, "Zoe") != 0) {
        std::printf("the field ended with %04Xh and \"%s\", not Enter and \"Zoe\"\n", end, name);
        ++failures;
    }
    expect_cell(20, 5, 0xC9, 0x1F);  // the double frame's corners
    expect_cell(59, 5, 0xBB, 0x1F);
    expect_cell(20, 12, 0xC8, 0x1F);
    expect_cell(59, 12, 0xBC, 0x1F);
    expect_text(24, 7, "Your name:", 0x1F);
    expect_text(24, 9, "Zoe", 0x1F);
    expect_text(24, 11, "Hello, Zoe", 0x1E);
    expect_cell(61, 8, ' ', 0x08);  // the shadow darkens what it falls on
    expect_cell(40, 13, ' ', 0x08);
    expect_cell(19, 8, ' ', 0x07);  // left of the window, nothing

    if (failures > 0) {
        std::printf("greeting_test: %d of %d cells wrong\n", failures, checked);
        return 1;
    }
    std::printf("greeting_test: %d cells as drawn\n", checked);
    return 0;
}
