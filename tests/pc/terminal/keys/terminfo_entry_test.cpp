// Reading the key strings of a compiled terminfo entry, and refusing one that does not add up:
// the file comes from outside the program.
#include "pc/terminal/keys/terminfo_entry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/pc/terminal/keys/compiled_entry.h"

namespace {

namespace ce = compiled_entry;

bool read(const std::string& entry, declared_keys::table* keys) {
    return terminfo_entry::read_keys(reinterpret_cast<const unsigned char*>(entry.data()),
                                     entry.size(), keys);
}

// The word the table gives for bytes, or 0 for none.
std::uint16_t word_of(const declared_keys::table& t, const std::string& bytes) {
    const declared_keys::declared* k =
        declared_keys::find(&t, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    return k == nullptr ? 0 : declared_keys::word(*k, false);
}

const std::map<int, std::string> sco_keys = {
    {ce::kf1, "\033[M"},  {ce::kf2, "\033[N"},   {ce::kf10, "\033[V"},  {ce::kf11, "\033[W"},
    {ce::kf13, "\033[Y"}, {ce::kcuu1, "\033[A"}, {ce::khome, "\033[H"}, {ce::kb2, "\033[E"},
    {ce::kent, "\033OM"}, {ce::kbs, "\b"},       {ce::kdch1, "\177"},
};

TEST(TerminfoEntry, ReadsTheKeysInBothNumberFormats) {
    for (ce::format f : {ce::format::legacy, ce::format::extended}) {
        for (const char* name : {"sco", "scoansi|SCO console"}) {  // the padding either way
            SCOPED_TRACE(name);
            declared_keys::table t;
            ASSERT_TRUE(read(ce::make(sco_keys, f, name), &t));
            EXPECT_EQ(word_of(t, "\033[M"), 0x3B00);
            EXPECT_EQ(word_of(t, "\033[N"), 0x3C00);
            EXPECT_EQ(word_of(t, "\033[V"), 0x4400);
            EXPECT_EQ(word_of(t, "\033[W"), 0x8500);
            EXPECT_EQ(word_of(t, "\033[Y"), 0x5400);  // kf13: Shift-F1
            EXPECT_EQ(word_of(t, "\033[A"), 0x48E0);
            EXPECT_EQ(word_of(t, "\033[H"), 0x47E0);
            EXPECT_EQ(word_of(t, "\033[E"), 0x4C00);
            EXPECT_EQ(word_of(t, "\033OM"), 0xE00D);
            EXPECT_EQ(t.count, 9u);  // Backspace and Delete are single bytes: left to the tables
        }
    }
}

TEST(TerminfoEntry, TwoKeysWithOneStringGoToTheCursorBlock) {
    declared_keys::table t;
    ASSERT_TRUE(read(ce::make({{ce::kf1, "\033A"}, {ce::kcuu1, "\033A"}}), &t));
    EXPECT_EQ(word_of(t, "\033A"), 0x48E0);
    EXPECT_EQ(t.count, 1u);
}

TEST(TerminfoEntry, AnEntryThatDoesNotAddUpIsNone) {
    const std::string good = ce::make(sco_keys);
    std::vector<std::string> bad;
    for (std::size_t n = 0; n < good.size(); ++n) bad.push_back(good.substr(0, n));  // cut short
    auto with_number = [&good](std::size_t at, int value) {
        std::string e = good;
        e[at] = static_cast<char>(value & 0xFF);
        e[at + 1] = static_cast<char>((value >> 8) & 0xFF);
        return e;
    };
    bad.push_back(with_number(0, 0x1A02));  // the magic number's bytes swapped
    bad.push_back(with_number(0, 0));
    for (std::size_t count = 2; count <= 10; count += 2) {
        bad.push_back(with_number(count, 0x7FFF));  // a count past the bytes
        bad.push_back(with_number(count, -2));      // a negative one
    }
    bad.push_back(good + std::string(terminfo_entry::max_size, '\0'));  // larger than any entry
    for (const std::string& e : bad) {
        declared_keys::table t;
        EXPECT_FALSE(read(e, &t)) << e.size() << " bytes";
        EXPECT_EQ(t.count, 0u);
    }
    EXPECT_FALSE(terminfo_entry::read_keys(nullptr, 0, nullptr));
}

TEST(TerminfoEntry, AStringThatDoesNotAddUpIsLeftOut) {
    std::string e = ce::make({{ce::kf1, "\033[M"}, {ce::kf2, "\033[N"}, {ce::kf3, "\033[O"}});
    // The string table is the last 12 bytes, each string 4 with its NUL, after the offsets of
    // strings 0 to kf3.
    auto offset_of = [&e](int index) { return e.size() - 12 - 2 * (ce::kf3 + 1) + 2 * index; };
    e[offset_of(ce::kf1)] = 12;                       // just past the table
    e[offset_of(ce::kf2)] = static_cast<char>(0xFE);  // cancelled (-2)
    e[offset_of(ce::kf2) + 1] = static_cast<char>(0xFF);
    e.back() = 'x';  // kf3 with no end inside the table
    declared_keys::table t;
    EXPECT_TRUE(read(e, &t));
    EXPECT_EQ(t.count, 0u);

    // An entry with fewer strings than the keys' places, and one with none.
    EXPECT_TRUE(read(ce::make({{ce::kcud1, "\033[B"}}), &t));
    EXPECT_EQ(word_of(t, "\033[B"), 0x50E0);
    EXPECT_TRUE(read(ce::make({}), &t));
}

}  // namespace
