// Writing and reading the text form. The reader goes line by line through a fixed order of
// statements (kind, head, then each board's number and its twenty rows), so that every mistake is
// told as what the place expected.
#include "zokboards/board_text.h"

#include <cstring>

namespace {

const char hex_digits[] = "0123456789ABCDEF";

std::string hex_byte(std::uint8_t value) {
    return std::string(1, hex_digits[value >> 4]) + hex_digits[value & 15];
}

// Answers -1 for anything else, including the 0 that peek gives at the end of a line.
int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Goes in step with kinds below: the words at one index name the kind at the same index.
// boards_to_text writes this line through kind_words, so the wording must agree there for an
// export to read back.
const char* const kind_lines[] = {"working file", "pack file", "board file"};
const file_kind kinds[] = {file_kind::working, file_kind::pack, file_kind::board};

// ---- the reader ------------------------------------------------------------------------------

class text_reader {
  public:
    // Keeps a reference and no copy, so the text must outlive the reader.
    explicit text_reader(const std::string& text) : text_(text) {}
    bool read(boards_in_file* out, text_error* error);

  private:
    // The next line that holds a statement (not blank, not a comment); false at the end.
    bool next_statement();
    bool at_end_of_line() const { return at_ >= line_end_; }
    // The 0 at the end of a line matches no character of the notation, so callers can compare
    // without testing for the end first.
    char peek() const { return at_end_of_line() ? 0 : text_[at_]; }
    bool take(const char* word);
    void skip_spaces();
    bool fail(const std::string& expected);
    bool fail_at_end(const std::string& expected);
    bool end_of_statement();
    bool read_kind();
    bool read_head();
    bool read_head_byte(std::uint8_t* byte);
    bool read_hex_byte(const char* after, std::uint8_t* byte);
    bool read_board_number(int expected);
    bool read_row(int row);
    bool read_cell(std::uint8_t* value);
    std::string found() const;

    const std::string& text_;
    // Offsets into text_. line_end_ leaves out the line feed and a CR before it; at_ is the
    // reading place and stays between line_start_ and line_end_.
    std::size_t line_start_ = 0, line_end_ = 0, next_line_ = 0, at_ = 0;
    int line_ = 0;
    // Filled as the reading goes on and copied out only when the whole text was good.
    boards_in_file result_;
    int board_ = 0;  // the board being read, as an index into result_.boards
    // Set first thing in read, since fail writes through it.
    text_error* error_ = nullptr;
};

bool text_reader::next_statement() {
    while (next_line_ < text_.size()) {
        line_start_ = next_line_;
        std::size_t newline = text_.find('\n', line_start_);
        line_end_ = newline == std::string::npos ? text_.size() : newline;
        next_line_ = newline == std::string::npos ? text_.size() : newline + 1;
        // A text saved with DOS line ends reads the same.
        if (line_end_ > line_start_ && text_[line_end_ - 1] == '\r') --line_end_;
        // Blank and comment lines count too, so that a reported line number is the one an editor
        // shows.
        ++line_;
        at_ = line_start_;
        skip_spaces();
        // A '#' starts a comment only here and after a finished statement; between the bars of a
        // row it is a filled cell.
        if (!at_end_of_line() && peek() != '#') return true;
    }
    // At the end the place is column 1 of the line after the last one, which is where a missing
    // statement is reported.
    at_ = line_start_ = line_end_ = text_.size();
    ++line_;
    return false;
}

void text_reader::skip_spaces() {
    while (!at_end_of_line() && (peek() == ' ' || peek() == '\t')) ++at_;
}

// Moves on only when the whole word matches, and never looks beyond the current line. It does not
// ask what follows the word; end_of_statement or the next take does that.
bool text_reader::take(const char* word) {
    std::size_t length = std::strlen(word);
    if (line_end_ - at_ < length || text_.compare(at_, length, word) != 0) return false;
    at_ += length;
    return true;
}

std::string text_reader::found() const {
    if (at_ >= text_.size()) return "the end of the text";
    if (at_end_of_line()) return "the end of the line";
    unsigned char c = static_cast<unsigned char>(peek());
    // An apostrophe is shown in double quotes, as between apostrophes it would be hard to read.
    if (c == '\'') return "\"'\"";
    if (c >= 0x20 && c < 0x7F) return std::string("'") + static_cast<char>(c) + "'";
    return "the byte " + hex_byte(c) + "h";
}

// Reports the place where at_ stands, so callers must not step over the faulty character first.
// The answer is false in every case, which lets them write "return fail(...)". Columns count bytes
// from 1.
bool text_reader::fail(const std::string& expected) {
    error_->line = line_;
    error_->column = static_cast<int>(at_ - line_start_) + 1;
    error_->what = "expected " + expected + ", found " + found();
    return false;
}

// A statement that should come next where the text ends.
bool text_reader::fail_at_end(const std::string& expected) {
    at_ = line_start_ = line_end_ = text_.size();
    return fail(expected);
}

// A statement may be followed by spaces and a comment.
bool text_reader::end_of_statement() {
    skip_spaces();
    if (at_end_of_line() || peek() == '#') return true;
    return fail("the end of the line");
}

bool text_reader::read_kind() {
    const char* expected = "\"working file\", \"pack file\" or \"board file\"";
    if (!next_statement()) return fail_at_end(expected);
    for (int i = 0; i < 3; ++i) {
        // None of the three wordings begins another, so their order does not matter. "pack files"
        // matches here and then fails at the 's' in end_of_statement.
        if (take(kind_lines[i])) {
            result_.kind = kinds[i];
            return end_of_statement();
        }
    }
    return fail(expected);
}

// Two hexadecimal digits, in either case, after the notation's opening (named in a failure).
bool text_reader::read_hex_byte(const char* after, std::uint8_t* byte) {
    int digits[2];
    for (int& digit : digits) {
        // at_ moves only past a good digit, so a failure points at the bad one, or at the end of
        // the line.
        digit = hex_value(peek());
        if (digit < 0) return fail(std::string("two hexadecimal digits after ") + after);
        ++at_;
    }
    *byte = static_cast<std::uint8_t>(digits[0] * 16 + digits[1]);
    return true;
}

// Reads one byte in any of the forms that head_text writes: the character itself, a backslash
// before a quote or backslash, or \xHH.
bool text_reader::read_head_byte(std::uint8_t* byte) {
    unsigned char c = static_cast<unsigned char>(peek());
    if (c == '\\') {
        ++at_;
        if (peek() == '\\' || peek() == '"') {
            *byte = static_cast<std::uint8_t>(text_[at_++]);
            return true;
        }
        if (!take("x")) return fail("'\\\\', '\\\"' or 'x' after '\\'");
        return read_hex_byte("'\\x'", byte);
    }
    if (c < 0x20 || c >= 0x7F) return fail("a printable character or \\xHH in the head");
    *byte = c;
    ++at_;
    return true;
}

bool text_reader::read_head() {
    if (!next_statement()) return fail_at_end("\"head\"");
    if (!take("head")) return fail("\"head\"");
    skip_spaces();
    if (!take("\"")) return fail("'\"' opening the head's 50 bytes");
    for (int i = 0; i < head_size; ++i) {
        // Only a bare quote is seen here, since read_head_byte takes an escaped one whole. A head
        // that closes early is told with the number of bytes it had.
        if (at_end_of_line() || peek() == '"') {
            return fail("50 bytes in the head (" + std::to_string(i) + " so far)");
        }
        if (!read_head_byte(&result_.head[i])) return false;
    }
    if (!take("\"")) return fail("'\"' closing the head after its 50 bytes");
    return end_of_statement();
}

// A set names its boards 0 to 9 in order; a board file names its board.
bool text_reader::read_board_number(int expected) {
    std::string wanted = expected >= 0 ? "\"board " + std::to_string(expected) + "\""
                                       : std::string("\"board\" and its number 0-9");
    if (!next_statement()) return fail_at_end(wanted);
    if (!take("board")) return fail(wanted);
    skip_spaces();
    char digit = peek();
    // One digit is the whole number: in "board 12" the 2 is left over, and end_of_statement
    // refuses it where the 1 was accepted.
    if (digit < '0' || digit > '9' || (expected >= 0 && digit - '0' != expected)) {
        return fail(wanted);
    }
    ++at_;
    // Stored before the rows are read, because read_cell asks number_of for the value that '#'
    // stands for.
    if (result_.kind == file_kind::board) result_.number = digit - '0';
    return end_of_statement();
}

// '#' is the value the board's own cells have, its number plus 1: 4 on board 3, where [04] reads
// the same. Other values need the brackets.
bool text_reader::read_cell(std::uint8_t* value) {
    int number = result_.number_of(board_);
    char c = peek();
    if (c == '.') {
        *value = 0;
    } else if (c == '#') {
        *value = static_cast<std::uint8_t>(number + 1);
    } else if (c == '[') {
        ++at_;
        if (!read_hex_byte("'['", value)) return false;
        if (peek() != ']') return fail("']' after two hexadecimal digits");
    } else {
        return fail("a cell: '.', '#' or [HH]");
    }
    // Steps over the last character of the cell, be it '.', '#' or ']'.
    ++at_;
    return true;
}

bool text_reader::read_row(int row) {
    std::string which =
        "row " + std::to_string(row) + " of board " + std::to_string(result_.number_of(board_));
    if (!next_statement()) return fail_at_end(which);
    if (!take("|")) return fail("'|' opening " + which);
    for (int c = 0; c < board_columns; ++c) {
        // A row that closes too early gets a message of its own, which names the 10 cells; one
        // with an eleventh cell fails at the closing bar below.
        if (peek() == '|') return fail("a cell: '.', '#' or [HH] (10 cells a row)");
        // Cells lie row by row: column 4 of row 17 is at 17 * 10 + 4 = 174.
        if (!read_cell(&result_.boards[board_][row * board_columns + c])) return false;
    }
    if (!take("|")) return fail("'|' closing " + which + " after 10 cells");
    return end_of_statement();
}

// The kind must come first, as it decides whether a head follows and how many boards are read. The
// first mistake ends the reading, with error filled in and out unchanged.
bool text_reader::read(boards_in_file* out, text_error* error) {
    error_ = error;
    if (!read_kind()) return false;
    bool set = result_.kind != file_kind::board;
    if (set && !read_head()) return false;
    for (board_ = 0; board_ < result_.count(); ++board_) {
        // In a set the index is also the number the text must give; -1 lets a board file name any
        // board from 0 to 9.
        if (!read_board_number(set ? board_ : -1)) return false;
        for (int row = 0; row < board_rows; ++row) {
            if (!read_row(row)) return false;
        }
    }
    // After the last row only blank lines and comments may follow.
    if (next_statement()) return fail("the end of the text");
    *out = result_;
    return true;
}

}  // namespace

// The reverse of read_cell. On board 3 the value 0 gives ".", 4 gives "#" and 2 gives "[02]", so a
// value that belongs to another board stands out and survives the way back.
std::string cell_text(std::uint8_t value, int number) {
    if (value == 0) return ".";
    if (value == number + 1) return "#";
    return "[" + hex_byte(value) + "]";
}

// Quotes and backslashes are escaped because a bare one would end the head or open an escape in
// read_head_byte. Every byte outside 20h to 7Eh becomes \xHH, which keeps the head on one line.
std::string head_text(const std::uint8_t* bytes, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        std::uint8_t b = bytes[i];
        if (b == '"' || b == '\\') {
            text += '\\';
            text += static_cast<char>(b);
        } else if (b >= 0x20 && b < 0x7F) {
            text += static_cast<char>(b);
        } else {
            text += "\\x" + hex_byte(b);
        }
    }
    return text;
}

std::string boards_to_text(const boards_in_file& boards, const std::string& source) {
    // The name without its directory: git's textconv hands a temporary path, a new one on every
    // run, which would make the first line of each side of a diff differ.
    std::string::size_type slash = source.rfind('/');
    std::string name = slash == std::string::npos ? source : source.substr(slash + 1);
    // A name with a line end in it must not end the comment.
    for (char& c : name) {
        // The cast leaves bytes from 80h up alone, so a name in UTF-8 keeps its letters.
        if (static_cast<unsigned char>(c) < 0x20) c = '?';
    }
    std::string text = "# " + name + " as text (zokboards export; see zokboards(5))\n";
    text += kind_words(boards.kind);
    text += '\n';
    // read expects no head in a board file, so none is written.
    if (boards.kind != file_kind::board) {
        text += "head \"" + head_text(boards.head, head_size) + "\"\n";
    }
    // A row of plain cells is 10 characters, two bars and a line feed, 13 in all. Cells in
    // brackets take four characters each, and the string then grows by itself.
    text.reserve(text.size() + boards.count() * (board_rows * 13 + 10));
    for (int i = 0; i < boards.count(); ++i) {
        int number = boards.number_of(i);
        // The empty line before each board is for the eye; next_statement passes over it.
        text += "\nboard " + std::to_string(number) + '\n';
        for (int row = 0; row < board_rows; ++row) {
            text += '|';
            for (int c = 0; c < board_columns; ++c) {
                text += cell_text(boards.boards[i][row * board_columns + c], number);
            }
            text += "|\n";
        }
    }
    return text;
}

// error is written only on failure and out only on success.
bool text_to_boards(const std::string& text, boards_in_file* out, text_error* error) {
    return text_reader(text).read(out, error);
}
