// Linked into a program that writes its data to standard output (zokboards): the C runtime's
// standard streams in binary mode from the start, as on Linux, so that a picture or a text goes
// out byte for byte and a line ends in LF alone, whatever the stream is (mingw's binmode.o, meant
// for this, no longer sets anything).
#include <fcntl.h>
#include <io.h>

#include <cstdio>

namespace {

struct binary_standard_streams {
    binary_standard_streams() {
        _setmode(_fileno(stdin), _O_BINARY);
        _setmode(_fileno(stdout), _O_BINARY);
        _setmode(_fileno(stderr), _O_BINARY);
    }
};

const binary_standard_streams set_at_start;

}  // namespace
