// SPDX-License-Identifier: MIT
// The file streams the editor uses: the C library's "rb" and "wb" streams, made safe. A write
// replaces the old file only once the whole new content is on disk. On Linux they work on real
// files (pc/posix/files.cpp), in a browser page on the page's storage (pc/web/web_files.cpp), on
// DOS through the DOS file handles (pc/dos/).
#pragma once

#include <cstddef>

// A handle is a small number >= 0; a failed open gives one of the negative results below. On
// Linux every failure (an open, a read, a commit) leaves errno saying why: EISDIR or EINVAL for
// a name that is there but no regular file.

enum : int {
    pc_file_missing = -1,  // no such file (a link whose target is missing counts as missing)
    pc_file_failed = -2,   // exists but cannot be used: not a regular file, no access, no handle
};

// fopen("rb"): open a regular file for reading.
int pc_open_read(const char* name);
// fread: read up to count bytes; the number read.
std::size_t pc_read(int handle, void* buffer, std::size_t count);
// ferror: whether a read on this handle failed (an I/O error), rather than met the file's end.
bool pc_read_failed(int handle);
// fseek(SEEK_SET).
void pc_seek(int handle, long offset);
// fclose of a read stream.
void pc_close(int handle);

// fopen("wb"), made safe: the new content goes to a temporary file beside the target, of this
// program's own, and replaces it only on commit; until then the old file is untouched. The new
// file gets the old one's permission bits, owner and group. Fails when the target exists and is
// not a regular file. Where a replacement would lose something (the directory refuses a temporary
// file, the target has other hard links, or its owner, group or set-group-ID bit cannot be given
// to a new file), a target that exists and may be read and written is written over in place at
// commit instead, the new content held in memory until then.
int pc_begin_write(const char* name);
// The same for a content the program makes again whenever it finds the file missing (the blank
// working file of a first start): while no file of that name is there to lose, it is made at
// commit in one piece, without waiting for the disk, so a kill leaves no file or the whole one,
// and a crash of the system soon after no file (which the next start makes again) or a short
// one. Where a file is there at commit, the same as pc_begin_write.
int pc_begin_write_expendable(const char* name);
// fwrite: false once any write on this handle has failed (the failure sticks).
bool pc_write(int handle, const void* bytes, std::size_t count);
// fclose of a write stream: flush, sync, and put the new file in place of the old. False when
// anything failed on the way; then the old file is as it was and no temporary file is left (in
// place, the old content and length are written back).
bool pc_commit(int handle);
// Drop a write: the temporary file goes, the old file stays as it was.
void pc_abandon(int handle);
