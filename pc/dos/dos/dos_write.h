// The one raw DOS write (int 21h 40h) that the file streams go through: alone in its own file
// so that a test program can link a disk of its own in its place (one that fills up).
#pragma once

#include <cstdint>

// Writes count bytes at the handle's position; the number written, or -1 when DOS refused.
// Fewer bytes than asked for means the disk is full.
std::int32_t dos_write(std::uint16_t handle, const void* bytes, std::uint16_t count);
