// The editor scenarios: a first start, editing and every file operation, the failures the
// editor reports, a run of keys far longer than the BIOS buffer, and the monochrome adapter.
#include "tests/pc/dos/editor_scenarios.h"

#include "tests/editor/file_fixture.h"

namespace {

using file_fixture::board_file_name;
using file_fixture::patterned_board;
using file_fixture::patterned_boards;
using file_fixture::with_header;

const std::uint16_t enter = 0x1C0D, f2 = 0x3C00, f3 = 0x3D00, f4 = 0x3E00, f7 = 0x4100, f8 = 0x4200,
                    f10 = 0x4400, alt_x = 0x2D00, esc = 0x011B;
// The grey cursor keys, as a modern keyboard gives them, and the keypad's.
const std::uint16_t up = 0x48E0, down = 0x50E0, left = 0x4BE0, right = 0x4DE0, pad_up = 0x4800,
                    pad_right = 0x4D00, f11 = 0x8500;
const std::uint16_t snap = snapshot_marker;

std::vector<scenario_file> all_board_files() {
    std::vector<scenario_file> files;
    for (int n = 0; n < 10; ++n) files.push_back({board_file_name(n), patterned_board(n)});
    return files;
}

std::vector<std::uint16_t> digit(int n) { return {static_cast<std::uint16_t>(0x0B30 + n)}; }

std::vector<std::uint16_t> join(std::initializer_list<std::vector<std::uint16_t>> parts) {
    std::vector<std::uint16_t> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

std::vector<editor_scenario> make_scenarios() {
    std::vector<editor_scenario> all;
    // A first start: no file at all, a blank working file made without a word.
    all.push_back({"FIRST", 3, {}, {snap, enter, right, enter, down, enter, f2, snap, alt_x}});

    // An existing working file, another board chosen, cells toggled, all saved and exported,
    // the pack built.
    all.push_back(
        {"EDIT",
         3,
         {{"ZOK.BE2", with_header(patterned_boards())}},
         join({{snap, f3},
               digit(4),
               {snap, enter, down, down, enter, right, right, right, enter, f2, f8, f10, f3},
               digit(9),
               {snap, f4, snap, alt_x}})});

    // F7 shows a board file; a short one leaves the cells it lacks empty.
    all.push_back({"SHORT",
                   3,
                   {{"ZOK.BE2", with_header(patterned_boards())},
                    {"ZOK0.BED", patterned_board(3).substr(0, 37)},
                    {"ZOK2.BED", patterned_board(2)}},
                   join({{f7, snap, f3}, digit(2), {f7, snap, f3}, digit(1), {f7, snap, alt_x}})});

    // F10 with a board file missing: the message, and the old pack stays as it was.
    std::vector<scenario_file> gap = all_board_files();
    gap.erase(gap.begin() + 6);
    gap.push_back({"ZOK.BE2", with_header(patterned_boards())});
    gap.push_back({"ZOK.BED", with_header(std::string(2000, '\x55'))});
    all.push_back({"GAP", 3, gap, {f10, snap, alt_x}});

    // A working file that cannot be read (a directory of that name): the message, and nothing
    // replaces it, not at the start and not on F2.
    all.push_back({"BADWORK", 3, {{"ZOK.BE2", "", true}}, {snap, enter, f2, snap, f8, alt_x}});

    // A hundred and fifty keys, ten times what the BIOS buffer holds (and fewer than the fake
    // front's buffer, which takes them all at once): walking into every wall, toggling on the
    // way, with keypad keys, F11 (which the standard service skips) and Esc among them.
    std::vector<std::uint16_t> walk;
    for (int i = 0; i < 12; ++i) walk.insert(walk.end(), {right, enter});
    for (int i = 0; i < 22; ++i) walk.insert(walk.end(), {down, f11, enter});
    for (int i = 0; i < 12; ++i) walk.insert(walk.end(), {left, esc});
    for (int i = 0; i < 10; ++i) walk.insert(walk.end(), {pad_up, enter, pad_right});
    walk.insert(walk.end(), {snap, f2, alt_x});
    all.push_back({"LONG", 3, {}, walk});

    // The monochrome adapter: the same editing in mode 7 at B000h.
    all.push_back({"MONO",
                   7,
                   {{"ZOK.BE2", with_header(patterned_boards())}},
                   join({{snap, enter, right, enter, up, f3}, digit(7), {snap, f2, f8, alt_x}})});

    // A drive that refuses every create, delete and rename: each write fails with the message
    // and every file stays as it was.
    std::vector<scenario_file> locked = all_board_files();
    locked.push_back({"ZOK.BE2", with_header(patterned_boards())});
    locked.push_back({"ZOK.BED", with_header(std::string(2000, '\x33'))});
    editor_scenario refused{"LOCKED", 3, locked, {enter, f2, snap, f8, f10, snap, alt_x}};
    refused.kind = editor_scenario::disk::read_only;
    all.push_back(refused);

    // A disk that fills up: F8 still fits, F2 then writes short. The working file stays as it
    // was, the board files are the new ones.
    editor_scenario full{"FULL",
                         3,
                         {{"ZOK.BE2", with_header(patterned_boards())}},
                         {enter, right, enter, f8, snap, f2, snap, f2, f10, snap, alt_x}};
    full.kind = editor_scenario::disk::full;
    all.push_back(full);

    // A power cut between the delete of the old working file and the last rename: the complete
    // new content waits under the ready name, and the next start takes it as the working file.
    editor_scenario cut{
        "RECOVER", 3, {{"ZOK.!E2", with_header(patterned_boards())}}, {snap, f2, alt_x}};
    cut.dos_only = true;
    all.push_back(cut);

    // Leftovers of earlier cut-off replacements beside a whole working file: a half-written
    // temporary file and a stale ready file. The save goes through them and leaves neither.
    editor_scenario stale{"STALE",
                          3,
                          {{"ZOK.BE2", with_header(patterned_boards())},
                           {"ZOK.$E2", "half a file"},
                           {"ZOK.!E2", with_header(std::string(2000, '\x77'))}},
                          {enter, f2, snap, alt_x}};
    stale.dos_only = true;
    all.push_back(stale);
    return all;
}

}  // namespace

const std::vector<editor_scenario>& editor_scenarios() {
    static const std::vector<editor_scenario> all = make_scenarios();
    return all;
}
