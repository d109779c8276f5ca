// The renderer's output played on a small model of a terminal (cursor moves relative and to a
// row or a column, reverse index, line feed, backspace, carriage return, glyphs; colours and
// modes skipped) after many random changes:
// whatever way each move took, every written cell ends up showing its glyph and the cursor
// stands where the program's is.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>

#include "pc/terminal/screen/glyphs.h"
#include "pc/terminal/screen/renderer.h"

namespace {

// The part of a VT100 that the renderer's moves rely on.
class model_terminal {
  public:
    std::string cells[25][80];  // the bytes of the glyph each cell shows
    int x = 0, y = 0;
    bool wrap_pending = false;  // a glyph was written in the last column
    std::string fault;          // the first thing the output did that a terminal would not like

    void play(const std::string& bytes) {
        for (std::size_t i = 0; i < bytes.size();) i = step(bytes, i);
    }

  private:
    std::size_t step(const std::string& s, std::size_t i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == 0x1b) return escape(s, i);
        if (c == '\r') x = 0, wrap_pending = false;
        if (c == '\n') {
            if (y == 24 && fault.empty()) fault = "a line feed on the last row scrolls";
            if (y < 24) ++y;
        }
        if (c == '\b' && x > 0) --x, wrap_pending = false;
        if (c == '\r' || c == '\n' || c == '\b') return i + 1;
        std::size_t length = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        if (wrap_pending && fault.empty()) fault = "a glyph after the last column";
        cells[y][x] = s.substr(i, length);
        if (x == 79) {
            wrap_pending = true;
        } else {
            ++x;
        }
        return i + length;
    }

    std::size_t escape(const std::string& s, std::size_t i) {
        if (s.compare(i, 3, "\x1b(B") == 0 || s.compare(i, 3, "\x1b(0") == 0) return i + 3;
        if (s.compare(i, 2, "\x1bM") == 0) {
            if (y == 0 && fault.empty()) fault = "a reverse index on the first row scrolls";
            if (y > 0) --y;
            return i + 2;
        }
        std::size_t at = i + 2;  // past ESC [
        int params[2] = {0, 0}, count = 0;
        bool private_mode = at < s.size() && s[at] == '?';
        if (private_mode) ++at;
        while (at < s.size() && (std::isdigit(static_cast<unsigned char>(s[at])) || s[at] == ';')) {
            if (s[at] == ';') {
                ++count;
            } else if (count < 2) {
                params[count] = params[count] * 10 + (s[at] - '0');
            }
            ++at;
        }
        if (at < s.size() && s[at] == ' ') ++at;  // DECSCUSR
        char final = s[at];
        int n = params[0] == 0 ? 1 : params[0];
        if (!private_mode) {
            switch (final) {
            case 'H':
                y = n - 1;
                x = (params[1] == 0 ? 1 : params[1]) - 1;
                wrap_pending = false;
                break;
            case 'A':
                y = y - n < 0 ? 0 : y - n;
                break;
            case 'B':
                y = y + n > 24 ? 24 : y + n;
                break;
            case 'C':
                x = x + n > 79 ? 79 : x + n, wrap_pending = false;
                break;
            case 'D':
                x = x - n < 0 ? 0 : x - n, wrap_pending = false;
                break;
            case 'd':
                y = n > 25 ? 24 : n - 1;
                break;
            case 'G':
                x = n > 80 ? 79 : n - 1, wrap_pending = false;
                break;
            default:
                break;  // SGR and cursor styles change no cell
            }
        }
        return at + 1;
    }
};

TEST(RendererReplay, RandomChangesLeaveEveryCellAndTheCursorRight) {
    std::uint8_t page[4000];
    bool written[2000];
    std::uint8_t from[25], to[25];
    for (int i = 0; i < 4000; i += 2) page[i] = ' ', page[i + 1] = 7;
    std::memset(written, 0, sizeof written);
    renderer::screen scr = {page, written, 0, 0, 6, 7, false, from, to};
    renderer::terminal term;
    renderer::start(&term, true, 0, 0);
    terminal_capabilities::capabilities caps = {terminal_capabilities::colour_mode::ansi16, false,
                                                80, 25};
    model_terminal shown;
    // Few glyphs and few attributes, so that unchanged neighbours are common.
    const std::uint8_t chars[] = {' ', 'a', 'b', 0xB1, 0xC4};
    const std::uint8_t attrs[] = {0x07, 0x1F};
    unsigned state = 1;
    auto next = [&state](unsigned n) {
        state = state * 1103515245u + 12345u;
        return (state >> 16) % n;
    };
    for (int round = 0; round < 2000; ++round) {
        std::memset(from, 80, sizeof from);
        std::memset(to, 0, sizeof to);
        // Short runs here and there, some ending in the last column or on the last row.
        for (int runs = static_cast<int>(next(4)); runs >= 0; --runs) {
            int y = static_cast<int>(next(3) == 0 ? 24 : next(25));
            int x = static_cast<int>(next(80));
            for (int n = static_cast<int>(next(6)); n >= 0 && x < 80; --n, ++x) {
                int cell = y * 80 + x;
                page[cell * 2] = chars[next(sizeof chars)];
                page[cell * 2 + 1] = attrs[next(sizeof attrs)];
                written[cell] = true;
                if (x < from[y]) from[y] = static_cast<std::uint8_t>(x);
                if (x >= to[y]) to[y] = static_cast<std::uint8_t>(x + 1);
            }
        }
        scr.cursor_x = static_cast<int>(next(80));
        scr.cursor_y = static_cast<int>(next(25));
        if (next(50) == 0) renderer::forget(&term);
        shown.play(renderer::present(scr, &term, caps));
        ASSERT_EQ(shown.fault, "") << "round " << round;
        for (int cell = 0; cell < 2000; ++cell) {
            if (!written[cell]) continue;
            glyphs::encoded glyph = glyphs::encode(page[cell * 2], locale_charset::charset::utf8);
            ASSERT_EQ(shown.cells[cell / 80][cell % 80],
                      std::string(glyph.bytes, static_cast<std::size_t>(glyph.length)))
                << "round " << round << ", cell (" << cell % 80 << ", " << cell / 80 << ")";
        }
        ASSERT_EQ(shown.x, scr.cursor_x) << "round " << round;
        ASSERT_EQ(shown.y, scr.cursor_y) << "round " << round;
    }
}

}  // namespace
