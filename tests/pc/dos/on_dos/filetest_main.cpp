// FILETEST: the DOS file streams on the cases the editor's own files do not reach (devices by
// name, directories, names without an extension, an abandoned write, seeking), each written as
// one line "case: result" to FILES.TXT for the test on Linux to read.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "pc/files.h"

namespace {

int report = -1;

void line(const char* format, ...) {
    char text[80];
    va_list args;
    va_start(args, format);
    int length = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    pc_write(report, text, static_cast<std::size_t>(length));
}

const char* outcome(int handle) {
    if (handle == pc_file_missing) return "missing";
    if (handle == pc_file_failed) return "failed";
    return "opened";
}

void open_read_case(const char* name) {
    int handle = pc_open_read(name);
    line("read %s: %s\r\n", name, outcome(handle));
    if (handle >= 0) pc_close(handle);
}

void begin_write_case(const char* name) {
    int handle = pc_begin_write(name);
    line("write %s: %s\r\n", name, outcome(handle));
    if (handle >= 0) pc_abandon(handle);
}

// A whole write in three pieces, committed.
void write_case(const char* name) {
    int handle = pc_begin_write(name);
    bool written = handle >= 0 && pc_write(handle, "first ", 6) && pc_write(handle, "second ", 7) &&
                   pc_write(handle, "third", 5);
    line("commit %s: %d\r\n", name, written && pc_commit(handle) ? 1 : 0);
}

}  // namespace

int main() {
    report = pc_begin_write("FILES.TXT");
    if (report < 0) return 1;
    open_read_case("NUL");
    open_read_case("CON");
    open_read_case("MISSING.TXT");
    open_read_case("SUBDIR");
    begin_write_case("NUL");
    begin_write_case("CON.TXT");
    begin_write_case("SUBDIR");
    write_case("NEW.TXT");
    write_case("NOEXT");
    write_case("NOEXT");  // replacing a file without an extension

    int old = pc_begin_write("OLD.TXT");  // abandoned: OLD.TXT stays as it was
    pc_write(old, "never", 5);
    pc_abandon(old);

    char piece[8];
    std::memset(piece, 0, sizeof piece);
    int file = pc_open_read("NEW.TXT");
    pc_seek(file, 6);
    std::size_t count = pc_read(file, piece, 7);
    line("seek and read: %u [%s]\r\n", static_cast<unsigned>(count), piece);
    count = pc_read(file, piece, 7);
    piece[count] = 0;
    line("read on: %u [%s]\r\n", static_cast<unsigned>(count), piece);
    pc_close(file);
    return pc_commit(report) ? 0 : 1;
}
