// getch, getche, kbhit, ungetch, cgets and cscanf on keys typed into the fake keyboard.
#include <conio.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/conio/conio_fixture.h"
#include "tests/param_names.h"

namespace {

// Queues keystroke words on the fake keyboard, lets the library read them, and checks what it
// returns, echoes and leaves waiting. A word holds the scan code in its high byte and the
// character in its low byte. Keys are queued before the call that reads them, so a list must also
// carry the key that ends the read, such as Enter for a line of cgets.
void type(const std::vector<std::uint16_t>& keys) {
    for (std::uint16_t k : keys) fake_pc::type_key(k);
}

// Keystroke words and the values getch gives for them: a key without a character gives 0 and
// then its scan code; the grey keys come as their keypad twins (0, not E0h).
struct key_case {
    const char* what;
    std::uint16_t key;
    std::vector<int> values;
};

void PrintTo(const key_case& c, std::ostream* os) { *os << c.what; }

// A low byte of 0, or of E0h beside a scan code, marks a key without a character: 4BE0h gives 0
// and then 4Bh, which is 75. With a scan code of 0, as in 00E0h, E0h is itself the character.
const key_case key_cases[] = {
    {"a letter", 0x1E61, {'a'}},
    {"Enter", 0x1C0D, {13}},
    {"Backspace (the 7Fh a terminal sends)", 0x0E08, {8}},
    {"Esc", 0x011B, {27}},
    {"Left, grey", 0x4BE0, {0, 75}},
    {"Right, grey", 0x4DE0, {0, 77}},
    {"Up, grey", 0x48E0, {0, 72}},
    {"Down, keypad", 0x5000, {0, 80}},
    {"F1", 0x3B00, {0, 59}},
    {"Alt-X", 0x2D00, {0, 45}},
    {"Ctrl-2, the NUL character", 0x0300, {0, 3}},
    {"a code page 437 letter", 0x0082, {0x82}},
    {"alpha typed as E0h with no scan code", 0x00E0, {0xE0}},
};

struct Getch : ConioTest, ::testing::WithParamInterface<key_case> {};

TEST_P(Getch, GivesTheKeyAsDosDid) {
    const key_case& c = GetParam();
    // The extra a is a sentinel: a key that gave one value too many or too few would put it out of
    // step.
    type({c.key, 0x1E61});
    for (int v : c.values) EXPECT_EQ(getch(), v);
    EXPECT_EQ(getch(), 'a') << "and nothing more for that key";
    EXPECT_EQ(fake_pc::char_at(0, 0), ' ') << "no echo";
}

INSTANTIATE_TEST_SUITE_P(Cases, Getch, ::testing::ValuesIn(key_cases), param_names::printed());

TEST_F(ConioTest, GetchSkipsKeysOnlyTheExtendedServiceKnows) {
    type({0x8500, 0x1E61});  // F11, then a
    // F11 is dropped whole, without even a leading 0.
    EXPECT_EQ(getch(), 'a');
}

TEST_F(ConioTest, KbhitTellsWithoutTaking) {
    EXPECT_EQ(kbhit(), 0);
    type({0x3062});
    EXPECT_NE(kbhit(), 0);
    EXPECT_NE(kbhit(), 0);
    EXPECT_EQ(getch(), 'b');
    EXPECT_EQ(kbhit(), 0);
}

TEST_F(ConioTest, KbhitSeesTheSecondHalfOfAKeyAndAPushedBackCharacter) {
    type({0x4800});
    EXPECT_EQ(getch(), 0);
    EXPECT_NE(kbhit(), 0) << "the scan code is still to come";
    EXPECT_EQ(getch(), 72);
    EXPECT_EQ(kbhit(), 0);
    ungetch('q');
    // The keyboard queue is empty by now, so only the pushed back character can answer here.
    EXPECT_NE(kbhit(), 0);
}

TEST_F(ConioTest, UngetchHoldsOneCharacterForTheNextRead) {
    type({0x1E61});
    EXPECT_EQ(ungetch('z'), 'z');
    EXPECT_EQ(ungetch('y'), -1) << "one is held already";
    // The refused y has not replaced z, and z comes ahead of the key already typed.
    EXPECT_EQ(getch(), 'z');
    EXPECT_EQ(getch(), 'a');
}

TEST_F(ConioTest, GetcheEchoesCharactersButNotTheHalvesOfAKeyWithout) {
    type({0x1E61, 0x4BE0, 0x3062});
    EXPECT_EQ(getche(), 'a');
    EXPECT_EQ(getche(), 0);
    EXPECT_EQ(getche(), 75);
    EXPECT_EQ(getche(), 'b');
    // The b lands right beside the a, so neither the 0 nor the 75 took up a cell.
    EXPECT_EQ(screen_text(1, 1, 3), "ab ");
}

// cgets with str[0] = size: the keys typed, then what the buffer holds (the count in str[1], the
// text from str[2] and its zero) and what was echoed.
struct cgets_case {
    const char* what;
    // Counts the closing zero: size 3 admits two characters.
    int size;
    std::vector<std::uint16_t> keys;
    std::string text;
    // The first four cells of the screen, so shorter echoes are padded with blanks.
    std::string echoed;
};

void PrintTo(const cgets_case& c, std::ostream* os) { *os << c.what; }

const std::uint16_t enter = 0x1C0D, backspace = 0x0E08, left = 0x4BE0;

// In the Backspace case a and b are typed, b is taken back and c fills its place, leaving "ac"
// both in the buffer and on the screen.
const cgets_case cgets_cases[] = {
    {"a word", 10, {0x1E61, 0x3062, enter}, "ab", "ab  "},
    {"nothing", 10, {enter}, "", "    "},
    {"Backspace takes the last character back",
     10,
     {0x1E61, 0x3062, backspace, 0x2E63, enter},
     "ac",
     "ac  "},
    {"Backspace on an empty line does nothing", 10, {backspace, 0x1E61, enter}, "a", "a   "},
    {"at most size - 1 characters", 3, {0x1E61, 0x3062, 0x2E63, 0x2064, enter}, "ab", "ab  "},
    {"a key without a character is no text", 10, {0x1E61, left, 0x3062, enter}, "ab", "ab  "},
    {"size 1 leaves room for the zero only", 1, {0x1E61, enter}, "", "    "},
};

struct Cgets : ConioTest, ::testing::WithParamInterface<cgets_case> {};

TEST_P(Cgets, FillsTheBufferByItsLengthByteConvention) {
    const cgets_case& c = GetParam();
    type(c.keys);
    // The buffer as documented, size + 2 bytes, inside a larger one that shows overruns.
    char buffer[64];
    std::memset(buffer, '#', sizeof buffer);
    // Has to follow the memset, which would overwrite the size with '#'.
    buffer[0] = static_cast<char>(c.size);
    char* text = cgets(buffer);
    EXPECT_EQ(text, buffer + 2);
    EXPECT_EQ(buffer[1], static_cast<char>(c.text.size()));
    EXPECT_EQ(std::string(text), c.text);
    // For size 10 the buffer is bytes 0 to 11, so byte 12 must still hold the filler.
    EXPECT_EQ(buffer[c.size + 2], '#') << "nothing written past size + 2 bytes";
    EXPECT_EQ(screen_text(1, 1, 4), c.echoed);
    // With size 3 the surplus c and d are left out of the text but still taken from the queue.
    EXPECT_EQ(fake_pc::keys_waiting(), 0u) << "Enter ends the line and is taken";
}

INSTANTIATE_TEST_SUITE_P(Cases, Cgets, ::testing::ValuesIn(cgets_cases), param_names::printed());

TEST_F(ConioTest, CgetsOfSizeZeroReadsNothing) {
    type({0x1E61});
    char buffer[4] = {0, '#', '#', '#'};
    // No Enter is queued, so the call must return without reading. It stores a count of 0 and
    // leaves the text area alone, not even writing a closing zero.
    cgets(buffer);
    EXPECT_EQ(buffer[1], 0);
    EXPECT_EQ(buffer[2], '#');
    EXPECT_EQ(fake_pc::keys_waiting(), 1u);
}

// Keys as typed on a US keyboard: the character with its usual scan code.
std::vector<std::uint16_t> typed(const std::string& text) {
    std::vector<std::uint16_t> keys;
    for (char c : text) {
        // Characters other than Enter and the space share scan code 02h; any nonzero code serves,
        // as these tests check only the character.
        std::uint16_t scan = c == '\r' ? 0x1C : c == ' ' ? 0x39 : 0x02;
        // Without the unsigned char cast, a byte from 80h up could be negative and spill ones into
        // the scan code half.
        keys.push_back(static_cast<std::uint16_t>(scan << 8 | static_cast<unsigned char>(c)));
    }
    return keys;
}

TEST_F(ConioTest, CscanfReadsNumbersAndWordsWithEcho) {
    type(typed("  -42 0x1f abc\r"));
    int number = 0;
    unsigned hex = 0;
    char word[8] = "";
    // The width 7 leaves room in word's 8 bytes for the closing zero.
    EXPECT_EQ(cscanf("%d %x %7s", &number, &hex, word), 3);
    EXPECT_EQ(number, -42);
    EXPECT_EQ(hex, 0x1Fu);
    EXPECT_STREQ(word, "abc");
    EXPECT_EQ(screen_text(1, 1, 15), "  -42 0x1f abc ");
    EXPECT_EQ(getch(), '\r') << "the key that ended the last field is pushed back";
}

struct cscanf_case {
    const char* what;
    const char* format;
    std::string keys;
    // The number of fields stored, or -1 when the input ends before the first one.
    int answer;
    int first, second;  // the two ints the format stores, where it does
};

void PrintTo(const cscanf_case& c, std::ostream* os) { *os << c.what; }

// With "%2d%d" on 1234, the width stops the first field at 12 and leaves 34 for the second. With
// "%d,%d" on 12;34, the semicolon fails to match the comma, so the answer is 1 and the second int
// is untouched.
const cscanf_case cscanf_cases[] = {
    {"two numbers", "%d%d", "12 34\r", 2, 12, 34},
    {"a width cuts a field", "%2d%d", "1234\r", 2, 12, 34},
    {"a mismatch stops", "%d,%d", "12;34\r", 1, 12, -1},
    {"a literal matches", "%d,%d", "12,34\r", 2, 12, 34},
    {"no digit stores nothing", "%d", "x\r", 0, -1, -1},
    {"%i reads octal", "%i%i", "010 0x10\r", 2, 8, 16},
    {"suppressed fields are not counted", "%*d%d", "5 6\r", 1, 6, -1},
    {"Ctrl-Z before any field ends the input", "%d", "\x1a", -1, -1, -1},
};

struct Cscanf : ConioTest, ::testing::WithParamInterface<cscanf_case> {};

TEST_P(Cscanf, ConvertsAsScanfDoes) {
    const cscanf_case& c = GetParam();
    type(typed(c.keys));
    // The -1 shows an int that was never stored, so a case can't use -1 as a converted value.
    int first = -1, second = -1;
    // Both pointers are passed even for a format with one field; the surplus argument is ignored.
    EXPECT_EQ(cscanf(c.format, &first, &second), c.answer);
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(second, c.second);
}

INSTANTIATE_TEST_SUITE_P(Cases, Cscanf, ::testing::ValuesIn(cscanf_cases), param_names::printed());

TEST_F(ConioTest, CscanfReadsCharactersAndScansets) {
    type(typed("x ab12-\r"));
    char c = 0;
    char letters[8] = "", rest[8] = "";
    int count = 0;
    // The blank in the format skips the typed space, and the closing hyphen in the second set
    // stands for itself. %n is not among the 3 fields; it stores the characters used so far: 1 + 1
    // + 2 + 3 = 7.
    EXPECT_EQ(cscanf("%c %[a-z]%[0-9-]%n", &c, letters, rest, &count), 3);
    EXPECT_EQ(c, 'x');
    EXPECT_STREQ(letters, "ab");
    EXPECT_STREQ(rest, "12-");
    EXPECT_EQ(count, 7);
}

}  // namespace
