// Small files of the three kinds for the tool's tests: a working file whose board n has one cell
// filled as the editor fills it, the pack and board files made from it, and ways to spoil them.
#pragma once

#include <fstream>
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
