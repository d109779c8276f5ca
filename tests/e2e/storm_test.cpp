// A storm: the real program on a pty fed random bytes, editor keys and window resizes for a
// bounded time, never Alt-X. It must neither crash nor hang, and afterwards the screen must show
// what the field and the status lines stand for: the board saved in the working file and the
// editing position under the cursor.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "tests/e2e/editor_test.h"
#include "tests/e2e/pty_session.h"
#include "tests/scratch_dir.h"
#include "tests/support/key_bytes.h"

namespace {

using namespace editor_screen;
using std::chrono::milliseconds;

constexpr unsigned char esc = 0x1B;

// Alt-X is ESC and a byte of the X key (x, X or Ctrl-X): such a byte right after an ESC is
// changed, wherever the storm's chunks happen to split.
class Storm {
  public:
    explicit Storm(unsigned seed) : random_(seed) {}

    std::string next_chunk() {
        std::string chunk;
        switch (pick(20)) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
        case 7: {  // any bytes at all
            for (unsigned n = 1 + pick(48); n > 0; --n) chunk += static_cast<char>(pick(256));
            break;
        }
        case 8:
        case 9: {  // bytes that start sequences
            static const char* const starts[] = {"\x1b",    "\x1b[",  "\x1bO",    "\x1b]", "\x1b[[",
                                                 "\x1b[1;", "\x1b[M", "\xe2\x96", "\xc3"};
            chunk = starts[pick(9)];
            for (unsigned n = pick(6); n > 0; --n) chunk += static_cast<char>(0x20 + pick(0x60));
            break;
        }
        default: {  // the editor's keys
            static const char* const keys[] = {
                key_bytes::up,    key_bytes::down,  key_bytes::left, key_bytes::right,
                key_bytes::up,    key_bytes::down,  key_bytes::left, key_bytes::right,
                key_bytes::enter, key_bytes::enter, key_bytes::f2,   key_bytes::f3,
                key_bytes::f4,    key_bytes::f7,    key_bytes::f8,   key_bytes::f10};
            chunk = keys[pick(16)];
            if (chunk == key_bytes::f3 && pick(4) != 0) chunk += static_cast<char>('0' + pick(10));
            break;
        }
        }
        for (char& c : chunk) {
            if (last_ == esc && (c == 'x' || c == 'X' || c == 0x18)) c = 'y';
            last_ = static_cast<unsigned char>(c);
        }
        return chunk;
    }

    unsigned pick(unsigned range) { return static_cast<unsigned>(random_() % range); }

  private:
    std::mt19937 random_;
    unsigned char last_ = 0;
};

unsigned storm_seed() {
    const char* text = std::getenv("ZOKEDIT_STORM_SEED");
    return text ? static_cast<unsigned>(std::strtoul(text, nullptr, 10))
                : static_cast<unsigned>(std::random_device()());
}

int storm_seconds() {
    const char* text = std::getenv("ZOKEDIT_STORM_SECONDS");
    int seconds = text ? std::atoi(text) : 10;
    return seconds > 0 ? seconds : 10;
}

std::string status_line_1(int x, int y) {
    char text[64];
    std::snprintf(text, sizeof text, "X:%2d(%2d) Y:%2d(%2d)", x, x - 11, y, y - 2);
    return text;
}

std::string status_line_2(int board) {
    char text[64];
    std::snprintf(text, sizeof text, "EDIT FILE NO. %2d", board);
    return text;
}

TEST(Storm, RandomInputAndResizesLeaveATrueScreen) {
    const unsigned seed = storm_seed();
    SCOPED_TRACE("ZOKEDIT_STORM_SEED=" + std::to_string(seed));
    ScratchDir dir;
    PtySession pty(dir.path(), SessionOptions());
    ASSERT_TRUE(pty.started());
    ASSERT_TRUE(pty.wait_for([](const TerminalScreen& s) {
        return field_shown(s) && s.cursor_x() == field_left && s.cursor_y() == field_top;
    })) << pty.screen().dump();

    Storm storm(seed);
    std::size_t bytes_typed = 0, resizes = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(storm_seconds());
    while (std::chrono::steady_clock::now() < end) {
        if (storm.pick(25) == 0) {
            pty.resize(1 + static_cast<int>(storm.pick(60)), 1 + static_cast<int>(storm.pick(200)));
            ++resizes;
        }
        std::string chunk = storm.next_chunk();
        pty.type(chunk);
        bytes_typed += chunk.size();
        pty.settle(milliseconds(1), milliseconds(5));
        ASSERT_FALSE(pty.exited()) << "ended during the storm, status " << pty.status();
    }
    std::printf("storm: %zu bytes typed, %zu resizes, %zu bytes received\n", bytes_typed, resizes,
                pty.bytes_received());

    // Calm: the full size again, every sequence still open closed (by BEL: a mouse report takes
    // three bytes), every lone ESC timed out. A loaded machine may leave the program far behind
    // the storm: it reads only when it has acted on every key it read before, so once it has read
    // a last BEL typed after all the rest was read, nothing of the storm is left to act on.
    pty.resize(25, 80);
    pty.type("\x07\x07\x07");
    ASSERT_TRUE(pty.wait_input_taken()) << "the storm is never read to its end";
    pty.type("\x07");
    ASSERT_TRUE(pty.wait_input_taken()) << "the storm is never read to its end";

    // Show a board of its own, save, and move so that the status lines tell that all is done.
    // The editing position is what status line 1 says: a failure message may have moved the
    // hardware cursor off it.
    pty.settle(milliseconds(300));
    int x = 0, y_before = 0, column = 0, row = 0;
    const std::string line = pty.screen().text(10, 22, 17);
    ASSERT_EQ(std::sscanf(line.c_str(), "X:%d(%d) Y:%d(%d)", &x, &column, &y_before, &row), 4)
        << pty.screen().dump();
    EXPECT_EQ(column, x - field_left);
    EXPECT_EQ(row, y_before - field_top);
    const int board = static_cast<int>(storm.pick(10));
    pty.type(key_bytes::f3);
    pty.type(std::string(1, static_cast<char>('0' + board)));
    pty.type(key_bytes::f2);
    const int y = y_before > field_top ? y_before - 1 : y_before + 1;
    pty.type(y < y_before ? key_bytes::up : key_bytes::down);
    ASSERT_TRUE(pty.wait_for([&](const TerminalScreen& s) {
        return s.text(10, 22, 17) == status_line_1(x, y) && s.cursor_x() == x && s.cursor_y() == y;
    })) << "no answer, or the status line and the cursor disagree on ("
        << x << ", " << y << "):\n"
        << pty.screen().dump();
    pty.settle(milliseconds(100));

    std::string working;
    ASSERT_TRUE(dir.read("ZOK.BE2", &working));
    ASSERT_EQ(working.size(), 2050u);
    EXPECT_EQ(working.substr(0, 49), editor_files::header);
    const TerminalScreen& s = pty.screen();
    EXPECT_EQ(s.text(11, 23, 16), status_line_2(board));
    EXPECT_TRUE(x >= field_left && x <= field_right && y >= field_top && y <= field_bottom);
    EXPECT_EQ(cells_unlike(s, working.substr(editor_files::cell_offset(board, 0, 0), 200)), "")
        << "field cells that differ from board " << board << " saved:\n"
        << s.dump();

    pty.type(key_bytes::alt_x);
    ASSERT_TRUE(pty.wait_exit()) << "no end after Alt-X";
    EXPECT_TRUE(WIFEXITED(pty.status()) && WEXITSTATUS(pty.status()) == 0) << pty.status();
}

}  // namespace
