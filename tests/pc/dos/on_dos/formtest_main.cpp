// FORMTEST: the formatter's table of cases run on DOS, each into a roomy buffer and into one of
// five bytes, written as "case size count text" lines to FORMAT.TXT for the test on Linux to
// hold against the host's vsnprintf. The lines are put together by hand, not by the formatter
// under test.
#include <cstddef>

#include "pc/files.h"
#include "pc/format/format_text.h"
#include "tests/pc/format/format_cases.h"

namespace {

int report = -1;

void write_text(const char* text) {
    std::size_t length = 0;
    while (text[length] != 0) ++length;
    pc_write(report, text, length);
}

void write_number(long n) {
    char digits[12];
    int count = 0;
    unsigned long magnitude = n < 0 ? 0UL - static_cast<unsigned long>(n) : n;
    do {
        digits[sizeof digits - 1 - count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (n < 0) digits[sizeof digits - 1 - count++] = '-';
    pc_write(report, digits + sizeof digits - count, static_cast<std::size_t>(count));
}

}  // namespace

int main() {
    report = pc_begin_write("FORMAT.TXT");
    if (report < 0) return 1;
    for (int i = 0; i < format_case_count; ++i) {
        static const std::size_t sizes[] = {128, 5};
        for (std::size_t size : sizes) {
            char text[128];
            int count = format_cases[i].run(format_text, text, size);
            write_number(i);
            write_text(" ");
            write_number(static_cast<long>(size));
            write_text(" ");
            write_number(count);
            write_text(" ");
            write_text(text);
            write_text("\r\n");
        }
    }
    return pc_commit(report) ? 0 : 1;
}
