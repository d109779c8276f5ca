// The disk of ZOKFULL.COM, the editor as shipped but linked with this raw write in place of the
// DOS front's: the disk fills up after 2500 bytes, and DOS then writes short, as it does on a
// full disk, which DOSBox does not reliably report.
#include "pc/dos/bios_calls.h"
#include "pc/dos/dos/dos_write.h"

namespace {

std::uint16_t room = 2500;

}  // namespace

std::int32_t dos_write(std::uint16_t handle, const void* bytes, std::uint16_t count) {
    if (count > room) count = room;
    // A write of 0 bytes would cut the file at its position: a full disk writes nothing.
    if (count == 0) return 0;
    room = static_cast<std::uint16_t>(room - count);
    return dos::write(handle, bytes, count);
}
