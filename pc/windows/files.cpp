// The file streams of the virtual PC on Win32 files: reads of regular files only, and writes that
// replace a file as a whole through a temporary file beside it, so that a failure never loses
// the old. The new content is written, every write checked, and flushed to disk before
// ReplaceFileW puts it in the old file's place, which keeps the old file's attributes, security
// and creation time; a file that is new is renamed into place with MoveFileExW, written through.
// Names are the file system's: of any case, and a name that leads elsewhere (a symbolic link) has
// its target replaced, under the name that the target has on disk.
#include "pc/files.h"

#include <windows.h>

#include <cerrno>
#include <string>

#include "pc/windows/ending_held.h"
#include "pc/windows/own_temporaries.h"
#include "pc/windows/win32_text.h"

namespace {

constexpr int read_slots = 4;
constexpr int write_slots = 4;
constexpr int first_write_handle = read_slots;
constexpr DWORD share_all = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

HANDLE readers[read_slots] = {INVALID_HANDLE_VALUE, INVALID_HANDLE_VALUE, INVALID_HANDLE_VALUE,
                              INVALID_HANDLE_VALUE};
bool read_failed[read_slots] = {};

struct write_stream {
    bool in_use = false;
    bool failed = false;
    int error = 0;                       // errno of the first failure, handed back by the commit
    HANDLE file = INVALID_HANDLE_VALUE;  // the temporary file, held until its rename is over
    bool replaces = false;               // the target was there: ReplaceFileW keeps what it had
    DWORD attributes = 0;                // the target's, given to the new file beforehand too
    std::wstring target, temp;
};

write_stream writers[write_slots];

// What a replaced file keeps of its attributes (read-only is refused before, and the rest the
// file system sets itself).
constexpr DWORD kept_attributes = FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN |
                                  FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

void fail_with(DWORD error) { errno = win32_text::errno_of(error); }

// The clean-up after a failure makes calls of its own: the caller still learns the first cause.
class keep_errno {
  public:
    keep_errno() : saved_(errno) {}
    ~keep_errno() { errno = saved_; }

  private:
    int saved_;
};

bool is_missing(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

enum class kind { missing, regular, not_regular, failed };

struct found {
    kind what = kind::failed;
    DWORD attributes = 0;
    std::wstring path;  // where the file is, links followed, in the case it has on disk
};

// What a name is, without opening its data: a directory, a device ("CON", "NUL", "COM1") or a
// pipe is there but no regular file (errno EISDIR or EINVAL, as on Linux).
found examine(const std::wstring& name) {
    found f;
    HANDLE h = CreateFileW(name.c_str(), FILE_READ_ATTRIBUTES, share_all, nullptr, OPEN_EXISTING,
                           FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        DWORD error = GetLastError();
        f.what = is_missing(error) ? kind::missing : kind::failed;
        fail_with(error);
        return f;
    }
    BY_HANDLE_FILE_INFORMATION info;
    if (GetFileType(h) != FILE_TYPE_DISK) {
        f.what = kind::not_regular;
        errno = EINVAL;
    } else if (!GetFileInformationByHandle(h, &info)) {
        fail_with(GetLastError());
    } else if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        f.what = kind::not_regular;
        errno = EISDIR;
    } else {
        f.what = kind::regular;
        f.attributes = info.dwFileAttributes;
        wchar_t path[MAX_PATH * 4];
        DWORD n = GetFinalPathNameByHandleW(h, path, sizeof path / sizeof path[0],
                                            FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (n > 0 && n < sizeof path / sizeof path[0]) f.path.assign(path, n);
    }
    CloseHandle(h);
    return f;
}

std::wstring full_path(const std::wstring& name) {
    wchar_t path[MAX_PATH * 4];
    DWORD n = GetFullPathNameW(name.c_str(), sizeof path / sizeof path[0], path, nullptr);
    return n > 0 && n < sizeof path / sizeof path[0] ? std::wstring(path, n) : name;
}

std::wstring::size_type last_separator(const std::wstring& path) {
    return path.find_last_of(L"\\/");
}

std::wstring directory_of(const std::wstring& path) {
    std::wstring::size_type at = last_separator(path);
    return at == std::wstring::npos ? L"." : path.substr(0, at);
}

std::wstring base_of(const std::wstring& path) {
    std::wstring::size_type at = last_separator(path);
    return at == std::wstring::npos ? path : path.substr(at + 1);
}

write_stream* writer(int handle) {
    int index = handle - first_write_handle;
    if (index < 0 || index >= write_slots || !writers[index].in_use) return nullptr;
    return &writers[index];
}

void release(write_stream* w) { *w = write_stream(); }

int begin_write(const char* name) {
    std::wstring wide = name == nullptr ? std::wstring() : win32_text::from_program(name);
    if (wide.empty()) {
        errno = ENOENT;
        return pc_file_failed;
    }
    int slot = -1;
    for (int i = 0; i < write_slots && slot < 0; ++i) {
        if (!writers[i].in_use) slot = i;
    }
    if (slot < 0) {
        errno = EMFILE;
        return pc_file_failed;
    }
    found old = examine(wide);
    if (old.what == kind::failed || old.what == kind::not_regular) return pc_file_failed;
    // A file its owner made read-only is not replaced behind its back, as "wb" would not open it.
    if (old.what == kind::regular && (old.attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        errno = EACCES;
        return pc_file_failed;
    }
    write_stream& w = writers[slot];
    w = write_stream();
    w.replaces = old.what == kind::regular;
    w.attributes = old.attributes & kept_attributes;
    w.target = w.replaces && !old.path.empty() ? old.path : full_path(wide);
    own_temporaries::remove_abandoned(directory_of(w.target), base_of(w.target));
    w.file = own_temporaries::create(directory_of(w.target), base_of(w.target), &w.temp);
    if (w.file == INVALID_HANDLE_VALUE) {
        fail_with(GetLastError());
        release(&w);
        return pc_file_failed;
    }
    w.in_use = true;
    return first_write_handle + slot;
}

// The new file in the old one's place. ReplaceFileW gives it the old file's attributes and
// security; a target that went away meanwhile is simply taken by the new file. A failure leaves
// the target as it was (no backup name is asked for, so the old file is never moved aside).
// ReplaceFileW opens the temporary file for itself alone, so it is closed first (this process
// running holds it from then on, see own_temporaries.h).
bool put_in_place(write_stream* w) {
    // ReplaceFileW gives the new file the old one's attributes on Windows, not under Wine: they
    // are given here as well, so that they are kept wherever the program runs.
    if (w->attributes != 0) {
        FILE_BASIC_INFO basic = {};
        basic.FileAttributes = w->attributes;
        if (!SetFileInformationByHandle(w->file, FileBasicInfo, &basic, sizeof basic)) return false;
    }
    HANDLE file = w->file;
    w->file = INVALID_HANDLE_VALUE;
    if (!CloseHandle(file)) return false;
    if (w->replaces) {
        if (ReplaceFileW(w->target.c_str(), w->temp.c_str(), nullptr,
                         REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
            return true;
        }
        if (GetLastError() != ERROR_FILE_NOT_FOUND ||
            GetFileAttributesW(w->target.c_str()) != INVALID_FILE_ATTRIBUTES) {
            return false;
        }
    }
    return MoveFileExW(w->temp.c_str(), w->target.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

}  // namespace

int pc_open_read(const char* name) {
    std::wstring wide = name == nullptr ? std::wstring() : win32_text::from_program(name);
    if (wide.empty()) {
        errno = ENOENT;
        return name == nullptr ? pc_file_failed : pc_file_missing;
    }
    int slot = -1;
    for (int i = 0; i < read_slots && slot < 0; ++i) {
        if (readers[i] == INVALID_HANDLE_VALUE) slot = i;
    }
    if (slot < 0) {
        errno = EMFILE;
        return pc_file_failed;
    }
    // Shared in every way, so that another program may replace the file while it is read.
    HANDLE h = CreateFileW(wide.c_str(), GENERIC_READ, share_all, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        DWORD error = GetLastError();
        if (is_missing(error)) {
            errno = ENOENT;
            return pc_file_missing;
        }
        // A directory cannot be opened as a file at all: it is named as what it is.
        DWORD attributes = GetFileAttributesW(wide.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            errno = EISDIR;
        } else {
            fail_with(error);
        }
        return pc_file_failed;
    }
    if (GetFileType(h) != FILE_TYPE_DISK) {
        CloseHandle(h);
        errno = EINVAL;
        return pc_file_failed;
    }
    readers[slot] = h;
    read_failed[slot] = false;
    return slot;
}

std::size_t pc_read(int handle, void* buffer, std::size_t count) {
    if (handle < 0 || handle >= read_slots || readers[handle] == INVALID_HANDLE_VALUE ||
        buffer == nullptr) {
        return 0;
    }
    unsigned char* bytes = static_cast<unsigned char*>(buffer);
    std::size_t total = 0;
    while (total < count) {
        DWORD part = count - total > 0x40000000 ? 0x40000000 : static_cast<DWORD>(count - total);
        DWORD n = 0;
        if (!ReadFile(readers[handle], bytes + total, part, &n, nullptr)) {
            fail_with(GetLastError());
            read_failed[handle] = true;
            break;
        }
        if (n == 0) break;
        total += n;
    }
    return total;
}

bool pc_read_failed(int handle) {
    return handle >= 0 && handle < read_slots && readers[handle] != INVALID_HANDLE_VALUE &&
           read_failed[handle];
}

void pc_seek(int handle, long offset) {
    if (handle < 0 || handle >= read_slots || readers[handle] == INVALID_HANDLE_VALUE ||
        offset < 0) {
        return;
    }
    LARGE_INTEGER to;
    to.QuadPart = offset;
    SetFilePointerEx(readers[handle], to, nullptr, FILE_BEGIN);
}

void pc_close(int handle) {
    if (handle < 0 || handle >= read_slots || readers[handle] == INVALID_HANDLE_VALUE) return;
    CloseHandle(readers[handle]);
    readers[handle] = INVALID_HANDLE_VALUE;
}

// From the temporary file's creation to its rename or removal, the program does not end.
int pc_begin_write(const char* name) {
    ending_held::begin_write();
    int handle = begin_write(name);
    if (handle == pc_file_failed) ending_held::end_write();
    return handle;
}

// A blank working file waits for the disk here as any other: the flush is cheap beside a start.
int pc_begin_write_expendable(const char* name) { return pc_begin_write(name); }

bool pc_write(int handle, const void* bytes, std::size_t count) {
    write_stream* w = writer(handle);
    if (w == nullptr) return false;
    if (w->failed) return false;
    if (count == 0) return true;
    if (bytes == nullptr) {
        w->failed = true;
        w->error = EFAULT;
        return false;
    }
    const unsigned char* data = static_cast<const unsigned char*>(bytes);
    while (count > 0) {
        DWORD part = count > 0x40000000 ? 0x40000000 : static_cast<DWORD>(count);
        DWORD n = 0;
        if (!WriteFile(w->file, data, part, &n, nullptr) || n == 0) {
            w->failed = true;
            w->error = win32_text::errno_of(n == 0 && GetLastError() == 0 ? ERROR_DISK_FULL
                                                                          : GetLastError());
            return false;
        }
        data += n;
        count -= n;
    }
    return true;
}

bool pc_commit(int handle) {
    write_stream* w = writer(handle);
    if (w == nullptr) return false;
    errno = 0;
    bool ok = !w->failed;
    if (ok && !FlushFileBuffers(w->file)) ok = false, fail_with(GetLastError());
    if (ok && !put_in_place(w)) ok = false, fail_with(GetLastError());
    int cause = w->failed ? w->error : errno;
    if (w->file != INVALID_HANDLE_VALUE) CloseHandle(w->file);
    if (!ok) DeleteFileW(w->temp.c_str());
    release(w);
    ending_held::end_write();
    if (!ok) errno = cause != 0 ? cause : EIO;
    return ok;
}

void pc_abandon(int handle) {
    write_stream* w = writer(handle);
    if (w == nullptr) return;
    keep_errno cause;
    CloseHandle(w->file);
    DeleteFileW(w->temp.c_str());
    release(w);
    ending_held::end_write();
}
