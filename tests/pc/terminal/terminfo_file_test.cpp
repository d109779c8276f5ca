// Where the terminfo entry of a terminal type is looked for, and what is no entry: the search
// order of term(5), the two forms of subdirectory, and files that must not be read.
#include "pc/terminal/terminfo_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/pc/terminal/keys/compiled_entry.h"
#include "tests/scratch_dir.h"

namespace {

namespace ce = compiled_entry;

// An entry whose F2 sends ESC [ and a letter of its own, to tell where it was read.
std::string entry_with_f2(char letter) {
    return ce::make({{ce::kf2, std::string("\033[") + letter}});
}

void write(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// The letter of the F2 read for term, or 0 when no entry was.
char f2_letter(const char* term, const terminfo_file::places& where) {
    declared_keys::table t;
    if (!terminfo_file::read_keys(term, where, &t)) return 0;
    for (std::size_t i = 0; i < t.count; ++i) {
        if (t.keys[i].key == keystroke_words::f2 && t.keys[i].length == 3)
            return t.keys[i].bytes[2];
    }
    return '?';
}

TEST(TerminfoFile, TheDirectoriesAreSearchedInTheirOrder) {
    ScratchDir dir;
    const std::string own = dir.file("own"), home = dir.file("home"), first = dir.file("first"),
                      second = dir.file("second");
    write(own + "/z/zterm", entry_with_f2('A'));
    write(home + "/.terminfo/z/zterm", entry_with_f2('B'));
    write(home + "/.terminfo/z/zhome", entry_with_f2('B'));
    write(first + "/7a/zterm", entry_with_f2('C'));  // the hexadecimal form
    write(second + "/z/zterm", entry_with_f2('D'));
    write(second + "/z/zdirs", entry_with_f2('D'));
    const std::string dirs = "::" + first + ":" + second;

    EXPECT_EQ(f2_letter("zterm", {own.c_str(), home.c_str(), dirs.c_str()}), 'A');
    EXPECT_EQ(f2_letter("zterm", {nullptr, home.c_str(), dirs.c_str()}), 'B');
    EXPECT_EQ(f2_letter("zterm", {"", "", dirs.c_str()}), 'C');
    EXPECT_EQ(f2_letter("zdirs", {own.c_str(), home.c_str(), dirs.c_str()}), 'D');
    EXPECT_EQ(f2_letter("zhome", {own.c_str(), home.c_str(), nullptr}), 'B');
    EXPECT_EQ(f2_letter("zterm", {nullptr, nullptr, nullptr}), 0);  // not in the system's
}

TEST(TerminfoFile, WhatIsNoEntryIsIgnored) {
    ScratchDir dir;
    const std::string d = dir.path();
    write(d + "/d/damaged", entry_with_f2('A').substr(0, 20));
    write(d + "/l/large", entry_with_f2('A') + std::string(40000, 'x'));
    write(d + "/e/empty", "");
    std::filesystem::create_directories(d + "/f");
    ASSERT_EQ(mkfifo((d + "/f/fifo").c_str(), 0600), 0);  // opening it must not block
    std::filesystem::create_directories(d + "/s/subdir");
    write(d + "/x/x", entry_with_f2('A'));
    write(d + "/outside", entry_with_f2('A'));
    // A damaged entry is the entry all the same: a later directory's is not read instead.
    write(d + "/later/d/damaged", entry_with_f2('B'));
    const std::string dirs = d + "/later";
    for (const char* term : {"damaged", "large", "empty", "fifo", "subdir", "", "x/../../outside",
                             "..", ".", "../outside"}) {
        SCOPED_TRACE(term);
        EXPECT_EQ(f2_letter(term, {d.c_str(), nullptr, dirs.c_str()}), 0);
    }
    EXPECT_EQ(f2_letter(nullptr, {d.c_str(), nullptr, nullptr}), 0);
    EXPECT_EQ(f2_letter("x", {d.c_str(), nullptr, nullptr}), 'A');
    const std::string long_path = d + "/" + std::string(5000, 'p');
    EXPECT_EQ(f2_letter("x", {long_path.c_str(), long_path.c_str(), long_path.c_str()}), 0);
}

}  // namespace
