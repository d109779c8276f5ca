// What the end-to-end tests of the editor share: the screen places and file contents they check,
// and a fixture that starts the program in a fresh directory and waits on its screen and files.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "tests/e2e/pty_session.h"
#include "tests/scratch_dir.h"
#include "tests/support/editor_layout.h"

namespace editor_screen {
// Every cell of the field shows attribute 31 and either a blank or the filled mark.
bool field_shown(const TerminalScreen& screen);
// The field's cells that do not show a board (its 200 cell bytes, filled where not 0) in the
// editor's colours, as " (column,row)" each: empty when the field shows the board.
std::string cells_unlike(const TerminalScreen& screen, const std::string& board);
}  // namespace editor_screen

namespace editor_files {
// The working file of ten empty boards.
std::string blank_working_file();
}  // namespace editor_files

class EditorTest : public ::testing::Test {
  protected:
    // Starts the program and waits for its first screen: the field drawn and the cursor on its
    // top left cell.
    ::testing::AssertionResult start(const SessionOptions& options = SessionOptions());

    PtySession& session() { return *session_; }
    const TerminalScreen& screen() { return session_->screen(); }

    // Waits until the screen shows text from (x, y).
    ::testing::AssertionResult shows(int x, int y, const std::string& text);
    // Waits until the terminal's cursor stands on (x, y).
    ::testing::AssertionResult cursor_at(int x, int y);
    // Waits until the file holds exactly these bytes (the program writes without a sign on
    // screen, so the file is the only thing to wait on).
    ::testing::AssertionResult file_holds(const std::string& name, const std::string& bytes);
    // Waits until the file exists with this size.
    ::testing::AssertionResult file_sized(const std::string& name, std::size_t size);
    // Waits for the program's end after Alt-X and checks that it exited with status 0.
    ::testing::AssertionResult exits_normally();

    ScratchDir dir_;
    std::unique_ptr<PtySession> session_;
};
