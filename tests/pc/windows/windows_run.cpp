// The scenarios of the Windows run, shared by the program that lays it out and by the tests
// that read what it left.
#include "tests/pc/windows/windows_run.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "pc/pc_rules.h"
#include "pc/virtual/shown_frame.h"
#include "pc/windows/console_cells.h"
#include "tests/pc/dos/screen_compare.h"
#include "tests/pc/dos/toolkit_sequences.h"

namespace windows_run {

// Supplies both sides of a comparison between a console under Wine and what it should hold: the
// inputs and commands of each plan, the paths of the files a run leaves, and the readers of those
// files. An expected screen starts on the fake front and goes through console_words_of(), which
// puts it into the word layout a dump file has. read_dump() parses the harness's file, and
// differing_cells() sets the two against each other cell by cell. Both readers report a missing or
// wrongly sized file only through their read flag, so callers test it before they use the rest.
// Paths are all built on directory(), so writer and reader agree by construction.
std::string directory() { return WINDOWS_RUN_DIR; }

std::string plan_directory(const std::string& name) { return directory() + "/" + name; }

// Virtual keys and control-key states as the console reports them: LEFT_ALT_PRESSED 2,
// RIGHT_ALT_PRESSED 1, LEFT_CTRL_PRESSED 8, RIGHT_CTRL_PRESSED 4, SHIFT_PRESSED 10h,
// NUMLOCK_ON 20h, ENHANCED_KEY 100h.
const std::vector<key_record> echoed_keys = {
    {"a", 0x41, 0x1E, u'a', 0x00},
    {"Alt-X", 0x58, 0x2D, u'x', 0x02},
    {"Up, of the cursor block", 0x26, 0x48, 0, 0x100},
    {"AltGr-Q, a German @", 0x51, 0x10, u'@', 0x09},
    {"right Ctrl-Enter", 0x0D, 0x1C, u'\n', 0x04},
    {"Shift-F1 with Num Lock", 0x70, 0x3B, 0, 0x30},
    {"\u00e9, beyond ASCII", 0xDE, 0x28, u'\u00e9', 0x00},
};

// MOUSE_MOVED 1, DOUBLE_CLICK 2; FROM_LEFT_1ST_BUTTON_PRESSED 1, RIGHTMOST_BUTTON_PRESSED 2.
const std::vector<mouse_record> echoed_mouse = {
    {5, 7, 0x1, 0x0, 0x0},
    {79, 24, 0x2, 0x1, 0x10},
};

// Each key gives two rows, D before U, and each mouse record one, so the two tables above make 16
// rows. Alt-X pressed becomes "K D 58 2D 0078 00000002", and the second mouse record "M 79 24 2 1
// 00000010".
std::vector<std::string> echoed_rows() {
    std::vector<std::string> rows;
    char row[80];
    for (const key_record& k : echoed_keys) {
        for (char state : {'D', 'U'}) {
            std::snprintf(row, sizeof row, "K %c %02X %02X %04X %08X", state, k.virtual_key,
                          k.scan_code, k.character, k.control_state);
            rows.push_back(row);
        }
    }
    for (const mouse_record& m : echoed_mouse) {
        std::snprintf(row, sizeof row, "M %d %d %X %X %08X", m.x, m.y, m.buttons, m.flags,
                      m.control_state);
        rows.push_back(row);
    }
    return rows;
}

std::string console_dump::text(int x, int y, int count) const {
    std::string out;
    for (int i = 0; i < count; ++i) {
        // Cells lie row after row, so (24, 7) is cell 7 * 80 + 24 = 584. A count that passes
        // column 79 goes on into the next row. A dump that was not read has no cells to index, so
        // read must be checked before this is called.
        char16_t c = characters[static_cast<std::size_t>(y * 80 + x + i)];
        out += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?';
    }
    return out;
}

// Interleaves character and attribute per cell, then appends the four cursor values, which is the
// order read_dump() takes them in: 4004 words for a full screen. A dump that was not read yields
// just four words of FFFFh, from the -1 defaults.
std::vector<std::uint16_t> console_dump::words() const {
    std::vector<std::uint16_t> w;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        w.push_back(characters[i]);
        w.push_back(attributes[i]);
    }
    for (int v : {cursor_x, cursor_y, cursor_size, cursor_visible}) {
        w.push_back(static_cast<std::uint16_t>(v));
    }
    return w;
}

console_dump read_dump(const std::string& path) {
    console_dump d;
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t cells = 80 * 25;
    // Only the exact size passes: 2000 cells of two words and four cursor words, 8008 bytes. A
    // file that could not be opened leaves bytes empty and ends here too, with read still false.
    // Past this check each index given to word() is in range.
    if (bytes.size() != (cells * 2 + 4) * 2) return d;
    // Words are stored low byte first: bytes 92h 25h make 2592h. The casts to unsigned char keep
    // bytes from 80h up from being sign-extended into the high half.
    auto word = [&](std::size_t n) {
        return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[2 * n]) |
                                          static_cast<unsigned char>(bytes[2 * n + 1]) << 8);
    };
    for (std::size_t i = 0; i < cells; ++i) {
        d.characters.push_back(static_cast<char16_t>(word(2 * i)));
        d.attributes.push_back(word(2 * i + 1));
    }
    // The cursor follows the cells, at words 4000 to 4003: column, row, size, shown.
    d.cursor_x = word(2 * cells);
    d.cursor_y = word(2 * cells + 1);
    d.cursor_size = word(2 * cells + 2);
    d.cursor_visible = word(2 * cells + 3);
    d.read = true;
    return d;
}

// ---- zokedit ----------------------------------------------------------------------------------

std::vector<editor_scenario> editor_runs() {
    std::vector<editor_scenario> runs;
    for (const editor_scenario& e : editor_scenarios()) {
        if (e.mode == 3 && e.kind == editor_scenario::disk::plain && !e.dos_only) {
            runs.push_back(e);
        }
    }
    return runs;
}

std::string editor_plan(const editor_scenario& e) { return plan_directory("editor_" + e.name); }

std::string expected_file(const editor_scenario& e, int k) {
    return editor_plan(e) + "/S" + std::to_string(k) + ".expected";
}
std::string snapshot_file(const editor_scenario& e, int k) {
    return editor_plan(e) + "/S" + std::to_string(k) + ".dump";
}
std::string end_file(const editor_scenario& e) { return editor_plan(e) + "/end.dump"; }
std::string modes_file(const editor_scenario& e, const char* when) {
    return editor_plan(e) + "/" + when + ".modes";
}

// The keys a US keyboard types the scenarios' words with, as the console reports them: Num Lock
// off, so that the keypad's keys are its moving keys.
bool key_record_of(std::uint16_t word, key_record* r) {
    struct known {
        std::uint16_t word;
        key_record record;
    };
    // A keystroke word holds the scan code in its high byte and the character in its low byte. The
    // record is not always a plain split of it: F11 comes as 85h but has scan code 57h, and Alt-X
    // has a zero low byte while its record carries 'x' with the left Alt state. A low byte of E0h
    // marks the cursor block, which the record expresses as ENHANCED_KEY, so 48E0h and 4800h
    // differ only in that flag.
    static const known keys[] = {
        {0x1C0D, {"Enter", 0x0D, 0x1C, u'\r', 0}},
        {0x011B, {"Esc", 0x1B, 0x01, 0x1B, 0}},
        {0x2D00, {"Alt-X", 0x58, 0x2D, u'x', 0x02}},
        {0x3C00, {"F2", 0x71, 0x3C, 0, 0}},
        {0x3D00, {"F3", 0x72, 0x3D, 0, 0}},
        {0x3E00, {"F4", 0x73, 0x3E, 0, 0}},
        {0x4100, {"F7", 0x76, 0x41, 0, 0}},
        {0x4200, {"F8", 0x77, 0x42, 0, 0}},
        {0x4400, {"F10", 0x79, 0x44, 0, 0}},
        {0x8500, {"F11", 0x7A, 0x57, 0, 0}},
        {0x48E0, {"Up", 0x26, 0x48, 0, 0x100}},
        {0x50E0, {"Down", 0x28, 0x50, 0, 0x100}},
        {0x4BE0, {"Left", 0x25, 0x4B, 0, 0x100}},
        {0x4DE0, {"Right", 0x27, 0x4D, 0, 0x100}},
        {0x4800, {"keypad Up", 0x26, 0x48, 0, 0}},
        {0x4D00, {"keypad Right", 0x27, 0x4D, 0, 0}},
    };
    for (const known& k : keys) {
        if (k.word == word) {
            *r = k.record;
            return true;
        }
    }
    // The scenarios give every digit one scan code: the editor reads only the character.
    const int ch = word & 0xFF;
    // Word 0B35h, for instance, gives virtual key 35h, character '5' and scan code 5 + 1 = 6; '0'
    // sits after '9' on the keyboard row and takes 0Bh.
    if (word >> 8 == 0x0B && ch >= '0' && ch <= '9') {
        *r = {"digit", static_cast<std::uint16_t>(ch),
              static_cast<std::uint16_t>(ch == '0' ? 0x0B : ch - '0' + 1),
              static_cast<std::uint16_t>(ch), 0};
        return true;
    }
    // No record fits, and *r has not been touched.
    return false;
}

std::vector<std::uint16_t> console_words_of(const dos_run::saved_screen& s, std::uint8_t mode) {
    std::vector<std::uint16_t> words;
    // Mode 7 changes the translation of both the cells and the cursor, so the flag goes to
    // cell_of() and into the frame below.
    const bool monochrome = mode == 7;
    for (int cell = 0; cell < pc_rules::columns * pc_rules::rows; ++cell) {
        // The saved page alternates character and attribute bytes, so a cell's pair starts at cell
        // * 2.
        console_cells::cell c =
            console_cells::cell_of(static_cast<std::uint8_t>(s.page[cell * 2]),
                                   static_cast<std::uint8_t>(s.page[cell * 2 + 1]), monochrome);
        words.push_back(c.character);
        words.push_back(c.attributes);
    }
    // The frame exists only to carry the cursor to cursor_of(); its other fields stay zero. The
    // four words appended after it must keep the order of console_dump::words(), since tests pick
    // them out by position.
    shown_frame::frame f = {};
    f.cursor_x = s.column;
    f.cursor_y = s.row;
    f.shape_start = static_cast<std::uint8_t>(s.start);
    f.shape_end = static_cast<std::uint8_t>(s.end);
    f.monochrome = monochrome;
    const console_cells::cursor c = console_cells::cursor_of(f, pc_rules::columns, pc_rules::rows);
    // A hidden cursor keeps the size it was last given, which the comparison leaves alone.
    for (unsigned v : {static_cast<unsigned>(c.x), static_cast<unsigned>(c.y), c.size,
                       c.visible ? 1u : 0u}) {
        words.push_back(static_cast<std::uint16_t>(v));
    }
    return words;
}

std::string differing_cells(const console_dump& d, const std::vector<std::uint16_t>& words) {
    std::string report;
    int total = 0;
    // The loop ends with the shorter side, so an unread dump or an empty word list gives an empty
    // report, the same as a perfect match; callers have to rule those out first. The cursor words
    // at the end are not compared here.
    for (std::size_t cell = 0; cell < d.characters.size() && 2 * cell + 1 < words.size(); ++cell) {
        if (d.characters[cell] == words[2 * cell] && d.attributes[cell] == words[2 * cell + 1]) {
            continue;
        }
        // Cells past the eighth are still counted but not described: 12 differing cells give eight
        // descriptions and then " ... 12 cells in all".
        if (++total > 8) continue;
        char line[96];
        std::snprintf(line, sizeof line, " (%d,%d) console %04X/%04X fake front %04X/%04X",
                      static_cast<int>(cell % 80), static_cast<int>(cell / 80),
                      d.characters[cell], d.attributes[cell], words[2 * cell],
                      words[2 * cell + 1]);
        report += line;
    }
    if (total > 8) report += " ... " + std::to_string(total) + " cells in all";
    return report;
}

console_modes read_modes(const std::string& path) {
    console_modes m;
    std::ifstream in(path, std::ios::binary);
    std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Nine words make 18 bytes: two each for the input and output modes, then five single ones.
    if (b.size() != 18) return m;
    auto word = [&](std::size_t n) {
        return static_cast<std::uint16_t>(static_cast<unsigned char>(b[2 * n]) |
                                          static_cast<unsigned char>(b[2 * n + 1]) << 8);
    };
    // The low word comes first. The high word is widened before the shift, because a 16-bit value
    // promotes to int and one with its top bit set would not fit after moving up 16 places.
    m.input = word(0) | static_cast<std::uint32_t>(word(1)) << 16;
    m.output = word(2) | static_cast<std::uint32_t>(word(3)) << 16;
    m.input_code_page = word(4);
    m.output_code_page = word(5);
    m.colours = word(6);
    m.cursor_size = word(7);
    m.cursor_visible = word(8);
    m.read = true;
    return m;
}

// ---- toolkit sequences ------------------------------------------------------------------------

int sequence_batches() {
    // Rounds up, so that a last, partly filled batch is counted: with 6 to a batch, 12 sequences
    // make 2 batches and 13 make 3.
    return (toolkit_sequence_count + sequences_per_batch - 1) / sequences_per_batch;
}

std::string sequence_plan(int batch) {
    return plan_directory("sequences_" + std::to_string(batch));
}

namespace {

// The file keeps the sequence's number in the whole table, not its place in the batch: the dump of
// sequence 13 is sequences_2/D13.dump.
std::string sequence_file(int n, const char* kind) {
    return sequence_plan(n / sequences_per_batch) + "/D" + std::to_string(n) + "." + kind;
}

}  // namespace

std::string sequence_expected(int n) { return sequence_file(n, "expected"); }
std::string sequence_dump(int n) { return sequence_file(n, "dump"); }
std::string sequence_status(int n) { return sequence_file(n, "status"); }

std::vector<std::uint16_t> sequence_words(int n) {
    try {
        // This must come first: it leaves the screen that fake_screen() picks up below.
        screen_compare::run_on_the_fake_front(n);
    } catch (const fake_pc::keyboard_empty&) {
        // An empty result stands for a sequence that ran out of keys. The test asserts on it,
        // since differing_cells() would find nothing to report.
        return {};
    }
    // The console's pointer stands in for the PC's: the page itself is what the console shows.
    return console_words_of(screen_compare::fake_screen(false), toolkit_sequences[n].mode);
}

// ---- zokboards ----------------------------------------------------------------------------------

const std::vector<zokboards_case> zokboards_cases = {
    {"version", {{"--version"}}, true},
    {"help", {{"--help"}}, true},
    {"usage_errors", {{}, {"frobnicate"}, {"show", "--board", "10"}, {"diff", "ZOK.BE2"}}, true},
    {"show", {{"show"}, {"show", "--board", "3", "ZOK.BE2"}}, true},
    {"export_import",
     {{"export", "ZOK.BE2", "-o", "boards.txt"},
      {"import", "boards.txt", "-o", "COPY.BE2"},
      {"diff", "ZOK.BE2", "COPY.BE2"}},
     true},
    {"split_pack", {{"split", "ZOK.BE2"}, {"pack"}, {"check", "ZOK.BED", "ZOK4.BED"}}, true},
    {"png", {{"png", "ZOK.BE2", "-o", "boards.png"}}, true},
    {"failures",
     {{"check", "NONE.BE2"}, {"show", "SUB"}, {"export", "ZOK.BE2", "-o", "SUB"}},
     true},
    // Windows's own: names in any case find the file there, and a file marked read-only (the
    // run's directory lays it out without write permission, which Wine shows as read-only; on
    // Linux the tests run as the superuser, whom no permission binds) is not written.
    {"any_case",
     {{"show"}, {"export", "ZOK.BE2", "-o", "boards.txt"}, {"import", "boards.txt"}},
     false},
    {"read_only",
     {{"export", "ZOK.BE2", "-o", "boards.txt"}, {"import", "boards.txt", "-o", "LOCKED.BE2"}},
     false},
};

namespace {

// A fixed formula, so the harness's files and the Linux run start from equal bytes. Cells 0, 7, 14
// and so on are zero, and the others fall in 1 to 255: cell 1 is 1 + 37 = 38, and cell 8 is 1 +
// 296 % 255 = 42.
std::string patterned_boards() {
    std::string boards(2000, '\0');
    for (int i = 0; i < 2000; ++i) {
        // A board of every kind of cell: empty ones among filled ones of odd values.
        boards[static_cast<std::size_t>(i)] =
            static_cast<char>(i % 7 == 0 ? 0 : 1 + (i * 37) % 255);
    }
    return boards;
}

const std::string header = "ZOK QUIBAR Version 0.7 -- Program / Pelmarostevin";

}  // namespace

std::string blank_working_file() { return header + '\x1A' + std::string(2000, '\0'); }

// The set is chosen by the case's name, so renaming a case in the table changes its files.
// "failures" gets the directory SUB for its commands to run into, while NONE.BE2 is left out on
// purpose. LOCKED.BE2 starts blank, so that boards imported into it would show.
std::vector<std::pair<std::string, std::string>> starting_files(const zokboards_case& c) {
    const std::string working = header + '\x1A' + patterned_boards();
    std::string name = c.name;
    if (name == "failures") return {{"ZOK.BE2", working}, {"SUB/", ""}};
    if (name == "any_case") return {{"zok.be2", working}};
    if (name == "read_only") return {{"ZOK.BE2", working}, {"LOCKED.BE2", blank_working_file()}};
    return {{"ZOK.BE2", working}};
}

// n counts from 0: the second command of export_import writes export_import.1.out. These files lie
// beside the case's directory, so a listing of that directory does not include them.
std::string zokboards_output(const zokboards_case& c, std::size_t n, const char* kind) {
    return plan_directory("zokboards") + "/" + c.name + "." + std::to_string(n) + "." + kind;
}

}  // namespace windows_run
