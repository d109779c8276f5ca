// Fuzzes the board file readers with arbitrary file contents: the input becomes the working file
// or a board file in a scratch directory, and the boards read must be exactly the bytes it
// supplies where it supplies them; reading never changes a file, a pack holds what it read.
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "editor/boards.h"
#include "pc/fake/fake_pc.h"
#include "tests/scratch_dir.h"

namespace {

const std::string header = "ZOK QUIBAR Version 0.7 -- Program / Pelmarostevin";

void put(const char* name, const std::uint8_t* bytes, std::size_t size) {
    int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, bytes, size) != static_cast<ssize_t>(size)) abort();
    ::close(fd);
}

std::string get(const char* name) {
    std::string bytes;
    FILE* f = fopen(name, "rb");
    if (!f) return "<missing>";
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
    fclose(f);
    return bytes;
}

std::uint8_t old_byte(int board, int i) {
    return static_cast<std::uint8_t>(board * 29 + i * 3 + 1);
}

void fail(const char* what) {
    fprintf(stderr, "%s\n", what);
    abort();
}

// Where the file gave fewer bytes than asked for, what was there stays, or reads as empty.
void check_read(const std::uint8_t* got, const std::uint8_t* supplied, std::size_t supplied_size,
                const std::uint8_t* before, std::size_t size, const char* what) {
    for (std::size_t i = 0; i < size; ++i) {
        bool ok = i < supplied_size ? got[i] == supplied[i] : got[i] == before[i] || got[i] == 0;
        if (!ok) fail(what);
    }
}

const char* const file_names[] = {"ZOK.BE2",  "ZOK.BED",  "ZOK0.BED", "ZOK1.BED",
                                  "ZOK2.BED", "ZOK3.BED", "ZOK4.BED", "ZOK5.BED",
                                  "ZOK6.BED", "ZOK7.BED", "ZOK8.BED", "ZOK9.BED"};
// The scratch directory is entered for each input and left again, so that the fuzzer's own
// relative paths (corpus, artifacts) keep meaning what they meant. It goes when the fuzzer exits.
int scratch_directory() {
    // Memory-backed where there is such a file system: the pack is synced on each run.
    static ScratchDir dir(memory_backed_base());
    static int fd = -1;
    if (fd >= 0) return fd;
    if (dir.path().empty()) fail("no scratch directory");
    fd = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) fail("no scratch directory");
    fake_pc::reset();
    return fd;
}

void run_input(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return;
    const int what = data[0] % 3;
    const std::uint8_t* file = data + 1;
    const std::size_t file_size = size - 1;

    for (const char* name : file_names) ::unlink(name);
    for (int n = 0; n < 10; ++n) {
        for (int i = 0; i < 200; ++i) board_store.boards[n][i] = old_byte(n, i);
    }
    for (int i = 0; i < 200; ++i) board_store.scratch_board[i] = old_byte(10, i);
    struct board_store before = board_store;
    std::size_t printed = fake_pc::console_output().size();

    if (what == 0) {
        put("ZOK.BE2", file, file_size);
        load_working_file();
        std::size_t supplied = file_size > 50 ? file_size - 50 : 0;
        if (supplied > 2000) supplied = 2000;
        check_read(&board_store.boards[0][0], file + 50, supplied, &before.boards[0][0], 2000,
                   "the boards are not what the working file holds");
        if (memcmp(board_store.scratch_board, before.scratch_board, 200) != 0) {
            fail("loading the working file changed the scratch board");
        }
        if (get("ZOK.BE2") != std::string(reinterpret_cast<const char*>(file), file_size)) {
            fail("loading changed the working file");
        }
    } else if (what == 1) {
        put("ZOK3.BED", file, file_size);
        load_board_file(3);
        check_read(board_store.scratch_board, file, file_size < 200 ? file_size : 200,
                   before.scratch_board, 200, "the scratch board is not what board file 3 holds");
        if (memcmp(board_store.boards, before.boards, 2000) != 0) {
            fail("viewing a board file changed the boards");
        }
    } else {
        // Board file 3 is the input, the others are whole boards.
        std::uint8_t board[200];
        for (int n = 0; n < 10; ++n) {
            char name[] = "ZOK0.BED";
            name[3] = static_cast<char>('0' + n);
            for (int i = 0; i < 200; ++i) board[i] = old_byte(n + 20, i);
            if (n == 3) {
                put(name, file, file_size);
            } else {
                put(name, board, 200);
            }
        }
        build_pack_file();
        std::string pack = get("ZOK.BED");
        if (pack.size() != 2050 || pack.compare(0, 49, header) != 0 || pack[49] != '\x1A') {
            fail("the pack's size or header is wrong");
        }
        const std::uint8_t* p = reinterpret_cast<const std::uint8_t*>(pack.data()) + 50;
        for (int n = 0; n < 10; ++n) {
            for (int i = 0; i < 200; ++i) board[i] = old_byte(n + 20, i);
            if (n == 3) {
                std::uint8_t previous[200];
                for (int i = 0; i < 200; ++i) previous[i] = old_byte(22, i);
                check_read(p + 600, file, file_size < 200 ? file_size : 200, previous, 200,
                           "board 3 of the pack is not what board file 3 holds");
            } else if (memcmp(p + n * 200, board, 200) != 0) {
                fail("a whole board file did not reach the pack");
            }
        }
        if (memcmp(board_store.boards, before.boards, 2000) != 0) {
            fail("building the pack changed the boards");
        }
    }
    if (fake_pc::console_output().size() != printed) fail("a readable file was reported");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    int back = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (back < 0 || ::fchdir(scratch_directory()) != 0) fail("cannot enter the scratch directory");
    run_input(data, size);
    if (::fchdir(back) != 0) fail("cannot leave the scratch directory");
    ::close(back);
    return 0;
}
