// Small files of the three kinds for the tool's tests: a working file whose board n has one cell
// filled as the editor fills it, the pack and board files made from it, and ways to spoil them.
#pragma once

#include <fstream>
#include <random>
#include <string>

namespace board_fixtures {

const std::string header = "ZOK QUIBAR Version 0.7 -- Program / Pelmarostevin";
const std::string head = header + '\x1A';

// Board n: column n of the bottom row holds n + 1, the editor's value.
inline std::string editor_board(int n) {
    std::string board(200, '\0');
    board[190 + n] = static_cast<char>(n + 1);
    return board;
}

inline std::string editor_boards() {
    std::string all;
    for (int n = 0; n < 10; ++n) all += editor_board(n);
    return all;
}

// The working file of the fixture: the editor's boards, and in board 3 the top left cell
// holding FFh, a value the editor never writes.
inline std::string working_file() {
    std::string file = head + editor_boards();
    file[50 + 3 * 200] = '\xFF';
    return file;
}

// The pack built from board files that the editor exported before that FFh came in.
inline std::string pack_file() { return head + editor_boards(); }

// Every byte value in every place over the runs: random heads and cells, with the editor's
// own values and the bytes that the notation spells specially ('"', '\', '#', '.', '[') often.
inline std::string random_bytes(std::mt19937* random, std::size_t size) {
    const char special[] = {'"', '\\', '#', '.', '[', ']', '\n', '\r', 0, 1, 10, 0x1A, '\x7F'};
    std::string bytes(size, '\0');
    for (char& b : bytes) {
        unsigned pick = (*random)() % 4;
        b = pick == 0 ? special[(*random)() % sizeof special] : static_cast<char>((*random)());
    }
    return bytes;
}

inline void put(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string board_name(int n) { return "ZOK" + std::to_string(n) + ".BED"; }

// The editor's directory: ZOK.BE2, ZOK.BED and the ten board files, all agreeing but for the
// FFh of the working file.
inline void lay_out_directory(const std::string& dir) {
    put(dir + "/ZOK.BE2", working_file());
    put(dir + "/ZOK.BED", pack_file());
    for (int n = 0; n < 10; ++n) put(dir + "/" + board_name(n), editor_board(n));
}

}  // namespace board_fixtures
