// The file streams of pc/files.h on the page's storage (page.js): each file is one entry, read
// whole when opened and replaced whole when a write is committed, so that a file is the old one
// or the new one and never a part. The page replaces only the file this program read or last
// wrote: what another tab stored since is refused, as a failed write. Nothing of the POSIX layer
// fits here: the storage has no directories, no modes and no rename, only entries set or not.
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <cstring>

#include "pc/files.h"

// clang-format off
EM_JS(int, web_storage_size, (const char* name), {
    return zokPage.storedSize(UTF8ToString(name));
});
EM_JS(void, web_storage_read, (const char* name, unsigned char* into), {
    zokPage.programRead(UTF8ToString(name), into);
});
EM_JS(int, web_storage_write, (const char* name, const unsigned char* bytes, int count), {
    return zokPage.programStore(UTF8ToString(name), HEAPU8.slice(bytes, bytes + count)) ? 1 : 0;
});
// clang-format on

namespace {

// A stream's whole content in memory: the file read at its open, or the new content written.
struct stream {
    bool open = false;
    bool writing = false;
    bool failed = false;
    char name[16] = {};
    unsigned char* bytes = nullptr;
    std::size_t size = 0, capacity = 0, position = 0;
};

// The editor has at most two streams open at once (the pack and one board file).
constexpr int stream_count = 4;
stream streams[stream_count];

int free_stream(const char* name) {
    if (std::strlen(name) >= sizeof streams[0].name) return pc_file_failed;
    for (int h = 0; h < stream_count; ++h) {
        if (!streams[h].open) {
            streams[h] = stream{};
            streams[h].open = true;
            std::strcpy(streams[h].name, name);
            return h;
        }
    }
    return pc_file_failed;
}

stream* of(int handle) {
    if (handle < 0 || handle >= stream_count || !streams[handle].open) return nullptr;
    return &streams[handle];
}

void release(stream* s) {
    std::free(s->bytes);
    *s = stream{};
}

bool grow(stream* s, std::size_t needed) {
    if (needed <= s->capacity) return true;
    std::size_t capacity = s->capacity ? s->capacity : 4096;
    while (capacity < needed) capacity *= 2;
    void* bigger = std::realloc(s->bytes, capacity);
    if (!bigger) return false;
    s->bytes = static_cast<unsigned char*>(bigger);
    s->capacity = capacity;
    return true;
}

}  // namespace

int pc_open_read(const char* name) {
    const int size = web_storage_size(name);
    if (size == -1) return pc_file_missing;
    // An entry that holds no file this page wrote is there but cannot be used.
    if (size < 0) return pc_file_failed;
    const int h = free_stream(name);
    if (h < 0) return h;
    stream* s = &streams[h];
    if (!grow(s, static_cast<std::size_t>(size) + 1)) {
        release(s);
        return pc_file_failed;
    }
    web_storage_read(name, s->bytes);
    s->size = static_cast<std::size_t>(size);
    return h;
}

std::size_t pc_read(int handle, void* buffer, std::size_t count) {
    stream* s = of(handle);
    if (!s || s->writing || s->position >= s->size) return 0;
    if (count > s->size - s->position) count = s->size - s->position;
    std::memcpy(buffer, s->bytes + s->position, count);
    s->position += count;
    return count;
}

// A stream reads from memory, where nothing fails once the file is open.
bool pc_read_failed(int) { return false; }

void pc_seek(int handle, long offset) {
    if (stream* s = of(handle)) s->position = offset < 0 ? 0 : static_cast<std::size_t>(offset);
}

void pc_close(int handle) {
    if (stream* s = of(handle)) release(s);
}

int pc_begin_write(const char* name) {
    const int h = free_stream(name);
    if (h >= 0) streams[h].writing = true;
    return h;
}

// The storage keeps an entry whole or not at all, with no disk to wait for.
int pc_begin_write_expendable(const char* name) { return pc_begin_write(name); }

bool pc_write(int handle, const void* bytes, std::size_t count) {
    stream* s = of(handle);
    if (!s || !s->writing) return false;
    if (s->failed) return false;
    if (!grow(s, s->size + count)) {
        s->failed = true;
        return false;
    }
    std::memcpy(s->bytes + s->size, bytes, count);
    s->size += count;
    return true;
}

bool pc_commit(int handle) {
    stream* s = of(handle);
    if (!s || !s->writing) return false;
    // The storage sets the entry whole or, when it is full, leaves the old one as it was.
    const bool stored =
        !s->failed && web_storage_write(s->name, s->bytes, static_cast<int>(s->size)) != 0;
    release(s);
    return stored;
}

void pc_abandon(int handle) {
    if (stream* s = of(handle)) release(s);
}
