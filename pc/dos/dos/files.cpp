// The file streams on DOS handles (int 21h). Reads take regular files only. A write goes to a
// temporary file beside the target, named like it with a $ for the first letter of its
// extension (ZOK.BE2 is written as ZOK.$E2). Only when all of it is on disk is it renamed to the
// ready name (ZOK.!E2), which only ever holds a complete file; then the old file goes and the
// ready file takes its name. DOS cannot rename onto an existing name, so between the delete and
// the last rename the new content exists under the ready name alone: a read that finds the
// target missing and a ready file there finishes that replacement first.
#include "pc/files.h"

#include "pc/dos/bios_calls.h"
#include "pc/dos/dos/dos_write.h"

namespace {

const std::uint16_t file_not_found = 2;
const std::uint16_t path_not_found = 3;
const unsigned name_room = 80;  // a DOS path is at most 64 characters and a drive

struct write_stream {
    bool in_use;
    bool failed;
    std::uint16_t handle;
    char target[name_room];
    char temp[name_room];
};

// Handles whose read failed (a read error, not the file's end), by handle number: DOS gives out
// the lowest free ones, 5 and up with the default FILES=.
constexpr int tracked_handles = 32;
bool read_failed[tracked_handles];

void mark_read(int handle, bool failed) {
    if (handle >= 0 && handle < tracked_handles) read_failed[handle] = failed;
}

// The editor keeps one write open at a time, the pack while it reads the board files; one more
// slot leaves room for a program that copies between two files.
write_stream writers[2];

bool open_existing(const char* name, std::uint16_t* handle, std::uint16_t* error) {
    machine::registers r{0x3D00, 0, 0, machine::offset_of(name)};
    bool failed = dos::call(r);
    *handle = r.ax;
    *error = r.ax;
    return !failed;
}

void close_handle(std::uint16_t handle) {
    machine::registers r{0x3E00, handle, 0, 0};
    dos::call(r);
}

bool delete_file(const char* name, std::uint16_t* error) {
    machine::registers r{0x4100, 0, 0, machine::offset_of(name)};
    bool failed = dos::call(r);
    *error = r.ax;
    return !failed;
}

// IOCTL 4400h: bit 7 of the device word is set for a character device (NUL, CON, PRN, ...),
// which DOS opens under any name and any extension.
bool is_device(std::uint16_t handle) {
    machine::registers r{0x4400, handle, 0, 0};
    return dos::call(r) || (r.dx & 0x80) != 0;
}

// A name beside the target for one step of its replacement: the target's own with the first
// character of its extension turned into mark (other when it is mark already); a name without
// an extension gets one of that character alone.
bool side_name(const char* target, char mark, char other, char* side) {
    unsigned length = 0;
    unsigned dot = 0;
    bool has_dot = false;
    for (; target[length] != 0; ++length) {
        char c = target[length];
        if (c == '\\' || c == '/' || c == ':') has_dot = false;
        if (c == '.') {
            has_dot = true;
            dot = length;
        }
        if (length + 3 >= name_room) return false;
        side[length] = c;
    }
    if (!has_dot) {
        dot = length;
        side[length++] = '.';
    }
    if (dot + 1 == length) {
        side[length++] = mark;
    } else {
        side[dot + 1] = side[dot + 1] == mark ? other : mark;
    }
    side[length] = 0;
    return true;
}

// The two names a replacement passes through: the temporary file, which may be incomplete, and
// the ready file, which is only ever complete.
bool temp_name(const char* target, char* temp) { return side_name(target, '$', '%', temp); }
bool ready_name(const char* target, char* ready) { return side_name(target, '!', '#', ready); }

bool rename_file(const char* from, const char* to) { return !dos::rename(from, to); }

void copy_name(const char* from, char* to) {
    while ((*to++ = *from++) != 0) {
    }
}

write_stream* writer_of(int handle) {
    for (write_stream& w : writers) {
        if (w.in_use && w.handle == handle) return &w;
    }
    return nullptr;
}

void drop_temp(write_stream& w) {
    close_handle(w.handle);
    std::uint16_t error;
    delete_file(w.temp, &error);
    w.in_use = false;
}

}  // namespace

int pc_open_read(const char* name) {
    std::uint16_t handle, error;
    bool opened = open_existing(name, &handle, &error);
    if (!opened && error == file_not_found) {
        // A replacement cut off between its delete and its last rename left the complete new
        // content under the ready name: it takes its place now.
        char ready[name_room];
        if (ready_name(name, ready) && rename_file(ready, name)) {
            opened = open_existing(name, &handle, &error);
        }
    }
    if (!opened) {
        return error == file_not_found || error == path_not_found ? pc_file_missing
                                                                  : pc_file_failed;
    }
    if (is_device(handle)) {
        close_handle(handle);
        return pc_file_failed;
    }
    mark_read(handle, false);
    return handle;
}

std::size_t pc_read(int handle, void* buffer, std::size_t count) {
    std::size_t total = 0;
    char* to = static_cast<char*>(buffer);
    while (total < count) {
        std::size_t chunk = count - total > 0x8000 ? 0x8000 : count - total;
        machine::registers r{0x3F00, static_cast<std::uint16_t>(handle),
                             static_cast<std::uint16_t>(chunk), machine::offset_of(to + total)};
        if (dos::call(r)) {
            mark_read(handle, true);
            break;
        }
        if (r.ax == 0) break;
        total += r.ax;
    }
    return total;
}

bool pc_read_failed(int handle) {
    return handle >= 0 && handle < tracked_handles && read_failed[handle];
}

void pc_seek(int handle, long offset) {
    machine::registers r{0x4200, static_cast<std::uint16_t>(handle),
                         static_cast<std::uint16_t>(offset >> 16),
                         static_cast<std::uint16_t>(offset)};
    dos::call(r);
}

void pc_close(int handle) { close_handle(static_cast<std::uint16_t>(handle)); }

int pc_begin_write(const char* name) {
    write_stream* w = nullptr;
    for (write_stream& free_one : writers) {
        if (!free_one.in_use) w = &free_one;
    }
    if (w == nullptr || !temp_name(name, w->temp)) return pc_file_failed;
    // Only a missing file or a regular one may be replaced: a directory refuses the open (error
    // 5), a device opens but says what it is.
    std::uint16_t handle, error;
    if (open_existing(name, &handle, &error)) {
        bool device = is_device(handle);
        close_handle(handle);
        if (device) return pc_file_failed;
    } else if (error != file_not_found) {
        return pc_file_failed;
    }
    // int 21h 3Ch truncates a temporary file that a power cut left behind.
    machine::registers r{0x3C00, 0, 0, machine::offset_of(w->temp)};
    if (dos::call(r)) return pc_file_failed;
    w->handle = r.ax;
    w->in_use = true;
    w->failed = false;
    copy_name(name, w->target);
    if (is_device(w->handle)) {
        drop_temp(*w);
        return pc_file_failed;
    }
    return w->handle;
}

// The same write: the commit's flush (int 21h 68h) is quick on DOS, and a second way through the
// commit would cost the program more bytes than the flush costs time.
int pc_begin_write_expendable(const char* name) { return pc_begin_write(name); }

bool pc_write(int handle, const void* bytes, std::size_t count) {
    write_stream* w = writer_of(handle);
    if (w == nullptr) return false;
    const char* from = static_cast<const char*>(bytes);
    while (!w->failed && count > 0) {
        std::uint16_t chunk = count > 0x8000 ? 0x8000 : static_cast<std::uint16_t>(count);
        // DOS reports a full disk as a short write, not as an error.
        if (dos_write(w->handle, from, chunk) != chunk) w->failed = true;
        from += chunk;
        count -= chunk;
    }
    return !w->failed;
}

bool pc_commit(int handle) {
    write_stream* w = writer_of(handle);
    if (w == nullptr) return false;
    if (w->failed) {
        drop_temp(*w);
        return false;
    }
    // int 21h 68h (DOS 3.3 on) puts the file's buffers and directory entry on the disk; an older
    // DOS refuses it, and its close below does the same.
    machine::registers commit{0x6800, w->handle, 0, 0};
    dos::call(commit);
    machine::registers close{0x3E00, w->handle, 0, 0};
    if (dos::call(close)) {
        std::uint16_t error;
        delete_file(w->temp, &error);
        w->in_use = false;
        return false;
    }
    w->in_use = false;
    // Complete and closed, the new content moves to the ready name (where a stale copy from a
    // cut-off replacement may still lie), then the old file goes and the ready one takes its
    // name.
    char ready[name_room];
    std::uint16_t error;
    ready_name(w->target, ready);
    delete_file(ready, &error);
    if (!rename_file(w->temp, ready)) {
        delete_file(w->temp, &error);
        return false;
    }
    if (!delete_file(w->target, &error) && error != file_not_found) {
        delete_file(ready, &error);  // the old file could not go (read-only): it stays whole
        return false;
    }
    // A failed rename leaves the new content under the ready name rather than lose both; the
    // next read of the file puts it in place.
    return rename_file(ready, w->target);
}

void pc_abandon(int handle) {
    write_stream* w = writer_of(handle);
    if (w != nullptr) drop_temp(*w);
}
