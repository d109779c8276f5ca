// The link form: any working file comes back byte for byte through its link, in the library and
// through the tool, and a damaged link is refused with what is wrong, nothing written.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <random>
#include <string>

#include "tests/param_names.h"
#include "tests/scratch_dir.h"
#include "tests/zokboards/board_fixtures.h"
#include "tests/zokboards/zokboards_run.h"
#include "zokboards/board_link.h"

namespace {

using board_fixtures::random_bytes;

// The form made here with zlib and a base64url of the test's own, as another program makes it.
std::string deflated(const std::string& bytes) {
    // Zeroing the stream selects zlib's default allocator. The window bits of -15 ask for a raw
    // deflate stream, without the zlib header and checksum.
    z_stream z{};
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    // deflateBound gives a size that is enough for the whole result in one call, which is why a
    // single deflate with Z_FINISH must answer Z_STREAM_END. The string is cut to the real length
    // afterwards.
    std::string out(deflateBound(&z, static_cast<uLong>(bytes.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(&out[0]);
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

std::string base64url(const std::string& bytes) {
    const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string out;
    unsigned bits = 0;
    int count = 0;
    for (unsigned char b : bytes) {
        bits = (bits << 8 | b) & 0xFFFF;
        // After each byte, whole groups of six bits are written and 0, 2 or 4 bits stay for the
        // next one. The byte FFh gives '_' and leaves two bits.
        for (count += 8; count >= 6; count -= 6) out += digits[(bits >> (count - 6)) & 0x3F];
    }
    // The bits left over are filled up with zeros on the right, and no '=' is added: for FFh the
    // last two bits become 110000, which is 48 or 'w', so the result is "_w".
    if (count > 0) out += digits[(bits << (6 - count)) & 0x3F];
    return out;
}

std::string link_of(const std::string& bytes) { return "#b=1" + base64url(deflated(bytes)); }

// The bytes must hold a head and ten boards in full, since the copies do not look at the length.
// The kind is left as the struct sets it.
boards_in_file working(const std::string& bytes) {
    boards_in_file b;
    std::memcpy(b.head, bytes.data(), head_size);
    std::memcpy(b.boards, bytes.data() + head_size, board_count * board_size);
    return b;
}

std::string bytes_of(const boards_in_file& b) {
    return std::string(reinterpret_cast<const char*>(b.head), head_size) +
           std::string(reinterpret_cast<const char*>(b.boards), board_count * board_size);
}

// Random files, and files of one byte value throughout (the head too), for every value.
TEST(LinkForm, EveryContentComesBackByteForByte) {
    std::mt19937 random(23);
    for (int run = 0; run < 2000 + 256; ++run) {
        // The last 256 runs, 2000 to 2255, are cut down to one byte by the cast. They are
        // consecutive, so each byte value comes up once, starting at D0h for run 2000.
        std::string bytes = run < 2000 ? random_bytes(&random, board_set_size)
                                       : std::string(board_set_size, static_cast<char>(run));
        std::string link = boards_to_link(working(bytes));
        ASSERT_EQ(link.compare(0, 4, "#b=1"), 0) << link;
        ASSERT_EQ(link.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                         "0123456789-_",
                                         4),
                  std::string::npos)
            << link;
        ASSERT_TRUE(looks_like_link(link));
        boards_in_file back;
        std::string why;
        ASSERT_TRUE(link_to_boards(link, &back, &why)) << "run " << run << ": " << why;
        ASSERT_EQ(bytes_of(back), bytes) << "run " << run;
        EXPECT_EQ(back.kind, file_kind::working);
    }
}

// link then import, as a user runs them: the fragment, a whole link on a base that had a fragment
// of its own, pasted with blanks around, through standard input; a pack file's link too.
TEST(LinkForm, LinkThenImportGivesTheFileBack) {
    ScratchDir dir;
    std::mt19937 random(29);
    const char* names[] = {"ZOK.BE2", "ZOK.BED", "other.bin"};
    // The choices below hang on different remainders of run, and twelve runs pair each of the
    // three names with each remainder by four. The fixed seed makes the contents the same every
    // time.
    for (int run = 0; run < 12; ++run) {
        std::string name = names[run % 3];
        std::string bytes = random_bytes(&random, board_set_size);
        board_fixtures::put(dir.file(name), bytes);
        bool on_base = run % 2 == 1;
        std::vector<std::string> args = {"link", name};
        if (on_base) args.insert(args.end(), {"--base", "https://example.org/zok/?x=1#old"});
        zokboards_result linked = run_zokboards(dir.path(), args);
        ASSERT_EQ(linked.status, 0) << linked.err;
        ASSERT_EQ(linked.err, "");
        // The base keeps its query, ?x=1, but its own fragment #old must give way to the link's.
        std::string prefix = on_base ? "https://example.org/zok/?x=1#b=1" : "#b=1";
        ASSERT_EQ(linked.out.compare(0, prefix.size(), prefix), 0) << linked.out;
        // The first line feed is also the last character, so the output is exactly one line that
        // can be pasted as it is.
        ASSERT_EQ(linked.out.find('\n'), linked.out.size() - 1) << linked.out;
        std::string pasted = run % 4 == 2 ? " \r\n\t" + linked.out + "\r\n\n" : linked.out;
        bool piped = run % 3 == 2;
        if (!piped) dir.write("link.txt", pasted);
        zokboards_result imported =
            run_zokboards(dir.path(), {"import", piped ? "-" : "link.txt", "-o", "back.bin"}, {},
                          piped ? pasted : "");
        ASSERT_EQ(imported.status, 0) << imported.err;
        std::string back;
        ASSERT_TRUE(dir.read("back.bin", &back));
        ASSERT_EQ(back, bytes) << "run " << run;
    }
    // Without -o, a link gives the working file.
    dir.remove("ZOK.BE2");
    // link.txt is still the one from run 10, since run 11 went through standard input. That link
    // was made from ZOK.BED, yet the import creates ZOK.BE2: the link does not carry which of the
    // two files it came from. The old ZOK.BE2 is removed first, so its presence proves the import
    // wrote it.
    ASSERT_EQ(run_zokboards(dir.path(), {"import", "link.txt"}).status, 0);
    EXPECT_TRUE(dir.exists("ZOK.BE2"));
}

// The message is only the middle of the error line; the test adds the program and file name before
// it and "; nothing written" after it.
struct damaged_case {
    const char* title;
    std::string text, message;
};

std::vector<damaged_case> damaged_cases() {
    const std::string file = board_fixtures::working_file();
    const std::string good = link_of(file);
    std::string cut = good.substr(0, good.size() / 2);
    // A base64url length that leaves 1 when divided by 4 ends inside a byte and gets another
    // message, so one character is dropped to reach the deflate error. The mark "#b=1" is four
    // characters long, so the size of the whole link has the same remainder.
    if (cut.size() % 4 == 1) cut.pop_back();
    // Places count from 1 after the four characters of the mark. The line feed put in at offset 20
    // is at place 20 - 4 + 1 = 17, and the '=' added at offset good.size() is at good.size() - 3.
    // The length cases are made with link_of, so their base64url and deflate stream are sound and
    // only the inflated size is wrong.
    return {
        {"cut", cut, "cut short: its deflate stream ends before its last block"},
        {"cut inside a byte", "#b=1AAAAA",
         "cut short: its base64url (5 characters) ends inside a byte"},
        {"padding", good + "=",
         "'=' at place " + std::to_string(good.size() - 3) +
             " of its base64url is no base64url character"},
        {"base64 not base64url", "#b=1ab+d",
         "'+' at place 3 of its base64url is no base64url character"},
        {"broken across lines", good.substr(0, 20) + "\n" + good.substr(20),
         "\\x0A at place 17 of its base64url is no base64url character"},
        {"unknown version", "#b=2" + good.substr(4),
         "its form, version '2', is not one this zokboards knows (1)"},
        {"nothing after the mark", "#b=\n", "the link ends at #b=: it holds nothing"},
        {"a link with no boards", "https://example.org/zok/#x=1",
         "the link has no fragment #b=, so no boards"},
        {"not a deflate stream", "#b=1____",
         "its bytes are not a deflate stream (invalid block type)"},
        {"bytes after the stream", "#b=1" + base64url(deflated(file) + "junk"),
         "bytes follow the end of its deflate stream"},
        {"one byte short", link_of(file.substr(1)),
         "it inflates to 2049 bytes, not the 2050 of a working file"},
        {"a board file's bytes", link_of(file.substr(0, 200)),
         "it inflates to 200 bytes, not the 2050 of a working file"},
        {"one byte more", link_of(file + "x"),
         "it inflates past the 2050 bytes of a working file (not read further)"},
        // 1 MB of zeros in about a kilobyte of link.
        {"a compressed bomb", link_of(std::string(1 << 20, '\0')),
         "it inflates past the 2050 bytes of a working file (not read further)"},
    };
}

class DamagedLink : public testing::TestWithParam<damaged_case> {};

TEST_P(DamagedLink, IsRefusedWithWhatIsWrongAndNothingWritten) {
    const damaged_case& c = GetParam();
    ScratchDir dir;
    dir.write("link.txt", c.text);
    // Both ways of naming the target are tried, the default name and -o, as a refusal must come
    // before either file is created.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"import", "link.txt"},
                                                 {"import", "link.txt", "-o", "new.be2"}}) {
        zokboards_result r = run_zokboards(dir.path(), args);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "zokboards: link.txt: " + c.message + "; nothing written\n");
    }
    // The directory is checked after both runs: no ZOK.BE2, no new.be2 and no temporary file may
    // lie beside the link.
    EXPECT_EQ(dir.names(), std::vector<std::string>{"link.txt"});
}

// GoogleTest allows only letters, digits and underscores in these names, and the titles contain
// spaces. Titles must also stay distinct once converted.
std::string case_name(const testing::TestParamInfo<damaged_case>& info) {
    return param_names::as_test_name(info.param.title);
}

INSTANTIATE_TEST_SUITE_P(Table, DamagedLink, testing::ValuesIn(damaged_cases()), case_name);

// This is the refusal when making a link; the case "a board file's bytes" above covers the reader,
// given a link that holds only 200 bytes.
TEST(LinkForm, ABoardFileHasNone) {
    ScratchDir dir;
    board_fixtures::lay_out_directory(dir.path());
    zokboards_result r = run_zokboards(dir.path(), {"link", "ZOK3.BED"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "zokboards: ZOK3.BED: a board file: only a working or pack file has a link\n");
}

}  // namespace
