// Alt-X out of the box: where xterm would send Alt-x as a character of its own, the editor asks
// for ESC x for the session (metaSendsEscape, DECSET 1036) and puts the mode back at exit.
#include <string>

#include "tests/e2e/editor_test.h"
#include "tests/support/key_bytes.h"

namespace {

const std::string ask_mode = "\x1b[?1036$p";

// Where the first DECSET (final 'h') or DECRST ('l') with mode 1036 among the modes of its list
// starts at or after from, the session's other modes joining it; npos for none.
std::size_t find(const std::string& output, char final, std::size_t from = 0) {
    for (std::size_t at = output.find("\x1b[?", from); at != std::string::npos;
         at = output.find("\x1b[?", at + 1)) {
        std::size_t i = at + 3;
        bool listed = false;
        while (i < output.size()) {
            std::size_t end = i;
            while (end < output.size() && output[end] >= '0' && output[end] <= '9') ++end;
            if (output.compare(i, end - i, "1036") == 0) listed = true;
            if (end >= output.size() || output[end] != ';') {
                if (end < output.size() && output[end] == final && listed) return at;
                break;
            }
            i = end + 1;
        }
    }
    return std::string::npos;
}
const char mode_on = 'h', mode_off = 'l';

class AltKey : public EditorTest {
  protected:
    ::testing::AssertionResult start_answering(const std::string& answer) {
        SessionOptions options;
        options.answers.emplace_back(ask_mode, answer);
        return start(options);
    }
};

TEST_F(AltKey, ModeOffIsTurnedOnForTheSessionAndBackOffAtExit) {
    ASSERT_TRUE(start_answering("\x1b[?1036;2$y"));
    // The mode goes once the answers are in, after the first screen.
    ASSERT_TRUE(session().wait_for([this](const TerminalScreen&) {
        return find(session().output(), mode_on) != std::string::npos;
    }));
    std::size_t on = find(session().output(), mode_on);
    EXPECT_EQ(find(session().output(), mode_off), std::string::npos);
    session().type(key_bytes::alt_x);
    ASSERT_TRUE(exits_normally());
    EXPECT_NE(find(session().output(), mode_off, on), std::string::npos);
}

TEST_F(AltKey, ModeAlreadyOnOrUnknownIsLeftAlone) {
    for (const char* answer : {"\x1b[?1036;1$y", "\x1b[?1036;3$y", "\x1b[?1036;0$y", ""}) {
        SCOPED_TRACE(answer);
        ASSERT_TRUE(start_answering(answer));
        session().type(key_bytes::alt_x);
        ASSERT_TRUE(exits_normally());
        EXPECT_EQ(find(session().output(), mode_on), std::string::npos);
        EXPECT_EQ(find(session().output(), mode_off), std::string::npos);
    }
}

TEST_F(AltKey, ATypedOSlashIsNeverAltX) {
    // What xterm sends for Alt-x with the mode off, in a UTF-8 locale: U+00F8.
    ASSERT_TRUE(start_answering("\x1b[?1036;2$y"));
    session().type("\xC3\xB8");
    session().type(key_bytes::down);
    ASSERT_TRUE(shows(10, 22, "X:11( 0) Y: 3( 1)"));
    EXPECT_FALSE(session().exited());
    session().type(key_bytes::alt_x);
    ASSERT_TRUE(exits_normally());
}

}  // namespace
