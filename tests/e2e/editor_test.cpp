// The shared fixture of the editor's end-to-end tests.
#include "tests/e2e/editor_test.h"

#include <sys/wait.h>

#include <cstdio>

namespace editor_screen {

// Attribute 31 on a terminal without colours: bright as bold, the blue background as reverse.
bool monochrome_field_cell(const TermCell& cell) {
    // All four conditions must hold: a reversed cell without bold, or one with a colour of its
    // own, does not count.
    return cell.fg.kind == TermColour::standard && cell.bg.kind == TermColour::standard &&
           cell.bold && cell.reverse;
}

// Stops at the first cell that fails, so a partly drawn field gives false. That makes it fit as a
// condition to wait on, as start does.
bool field_shown(const TerminalScreen& screen) {
    for (int y = field_top; y <= field_bottom; ++y) {
        for (int x = field_left; x <= field_right; ++x) {
            TermCell cell = screen.cell(x, y);
            // Either form passes, cell by cell, so the same check serves terminals with and
            // without colours. cells_unlike accepts the coloured form only.
            if (shown_attribute(cell) != editor_attribute && !monochrome_field_cell(cell))
                return false;
            if (cell.ch != U' ' && cell.ch != filled) return false;
        }
    }
    return true;
}

std::string cells_unlike(const TerminalScreen& screen, const std::string& board) {
    std::string wrong;
    for (int r = 0; r < 20; ++r) {
        for (int c = 0; c < 10; ++c) {
            const std::size_t at = static_cast<std::size_t>(r * 10 + c);
            // Row 3, column 4 is byte 34 of the board. The length test comes first, so a board
            // string shorter than 200 bytes is read as empty cells from its end on.
            const bool full = at < board.size() && board[at] != 0;
            const TermCell cell = screen.cell(field_left + c, field_top + r);
            if (cell.ch != (full ? filled : U' ') || shown_attribute(cell) != editor_attribute)
                wrong += " (" + std::to_string(c) + "," + std::to_string(r) + ")";
        }
    }
    return wrong;
}

}  // namespace editor_screen

namespace editor_files {

// The zeros are real bytes of the string, 200 for each board, so tests can set single cells in the
// result through cell_offset.
std::string blank_working_file() {
    std::string bytes(header);
    bytes += '\x1A';
    bytes.append(2000, '\0');
    return bytes;
}

}  // namespace editor_files

namespace {

// Reads the file afresh after a wait has given up, so the size reported is the one at that moment
// and may differ from the last one compared.
std::string describe_size(const ScratchDir& dir, const std::string& name) {
    std::string bytes;
    if (!dir.read(name, &bytes)) return name + " cannot be read";
    char text[64];
    snprintf(text, sizeof text, " holds %zu bytes", bytes.size());
    return name + text;
}

}  // namespace

::testing::AssertionResult EditorTest::start(const SessionOptions& options) {
    // The other helpers dereference session_ without a check, so a test must not go on to them
    // when this or the next test fails.
    if (dir_.path().empty()) return ::testing::AssertionFailure() << "no scratch directory";
    session_ = std::make_unique<PtySession>(dir_.path(), options);
    if (!session_->started()) return ::testing::AssertionFailure() << "the program did not start";
    // Both conditions are tested on the same screen: a complete field with the cursor still
    // elsewhere is not yet ready.
    bool ready = session_->wait_for([](const TerminalScreen& s) {
        return editor_screen::field_shown(s) && s.cursor_x() == editor_screen::field_left &&
               s.cursor_y() == editor_screen::field_top;
    });
    if (!ready)
        return ::testing::AssertionFailure() << "no field with the cursor at (11, 2):\n"
                                             << screen().dump();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult EditorTest::shows(int x, int y, const std::string& text) {
    int count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    if (session_->wait_for([&](const TerminalScreen& s) { return s.text(x, y, count) == text; }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no \"" << text << "\" at (" << x << ", " << y << "):\n"
                                         << screen().dump();
}

::testing::AssertionResult EditorTest::cursor_at(int x, int y) {
    if (session_->wait_for(
            [&](const TerminalScreen& s) { return s.cursor_x() == x && s.cursor_y() == y; }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the cursor is not at (" << x << ", " << y << "):\n"
                                         << screen().dump();
}

::testing::AssertionResult EditorTest::file_holds(const std::string& name,
                                                  const std::string& bytes) {
    std::string now;
    const auto end = PtySession::Clock::now() + PtySession::patience;
    while (PtySession::Clock::now() < end) {
        // A failed read counts as not yet, and a half-written file does not match, so both lead to
        // another try until patience runs out.
        if (dir_.read(name, &now) && now == bytes) return ::testing::AssertionSuccess();
        session_->settle(std::chrono::milliseconds(20), std::chrono::milliseconds(20));
    }
    auto failure = ::testing::AssertionFailure() << describe_size(dir_, name);
    // With equal sizes the first differing byte is named; otherwise the two sizes tell enough.
    if (now.size() == bytes.size()) {
        for (std::size_t i = 0; i < now.size(); ++i) {
            if (now[i] != bytes[i]) {
                // The cast through unsigned char keeps bytes above 127 positive: 90h prints as
                // 144, not as -112 where char is signed. The int makes the stream print a number
                // instead of a character.
                failure << ", first difference at offset " << i << ": "
                        << static_cast<int>(static_cast<unsigned char>(now[i])) << " instead of "
                        << static_cast<int>(static_cast<unsigned char>(bytes[i]));
                break;
            }
        }
    } else {
        failure << " instead of " << bytes.size();
    }
    return failure;
}

::testing::AssertionResult EditorTest::file_sized(const std::string& name, std::size_t size) {
    std::string now;
    const auto end = PtySession::Clock::now() + PtySession::patience;
    while (PtySession::Clock::now() < end) {
        if (dir_.read(name, &now) && now.size() == size) return ::testing::AssertionSuccess();
        session_->settle(std::chrono::milliseconds(20), std::chrono::milliseconds(20));
    }
    return ::testing::AssertionFailure() << describe_size(dir_, name) << ", not " << size;
}

::testing::AssertionResult EditorTest::exits_normally() {
    if (!session_->wait_exit())
        return ::testing::AssertionFailure() << "the program did not end:\n" << screen().dump();
    int status = session_->status();
    // The exit code has a meaning only when the program ended by itself, so WIFEXITED is asked
    // first. An end by a signal fails here too, and the message gives the raw wait status, not the
    // exit code.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return ::testing::AssertionFailure() << "wait status " << status;
    return ::testing::AssertionSuccess();
}
