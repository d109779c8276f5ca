// The file streams' write, which is DOS's own (a test program links another in its place).
#include "pc/dos/dos/dos_write.h"

#include "pc/dos/bios_calls.h"

std::int32_t dos_write(std::uint16_t handle, const void* bytes, std::uint16_t count) {
    return dos::write(handle, bytes, count);
}
