// int 21h 40h on a file handle.
#include "pc/dos/dos_write.h"

#include "pc/dos/bios_calls.h"

std::int32_t dos_write(std::uint16_t handle, const void* bytes, std::uint16_t count) {
    bios::registers r{0x4000, handle, count, bios::offset_of(bytes)};
    if (bios::dos(r)) return -1;
    return r.ax;
}
