// SPDX-License-Identifier: MIT
// Every piece of inline assembly of the DOS front, as small inline functions: the machine's own
// registers, far memory, ports and timer chip; the BIOS interrupts; the DOS interrupt. The program
// is one 64 KB segment (CS = DS = ES = SS), so a near pointer's low 16 bits are its offset;
// anything outside that segment is reached through FS only.
#pragma once

#include <cstdint>

namespace machine {

using std::uint16_t;
using std::uint32_t;
using std::uint8_t;

// The registers a BIOS or DOS call takes and gives back.
struct registers {
    uint16_t ax, bx, cx, dx;
};

// The near offset of a pointer into the program's own segment.
inline uint16_t offset_of(const void* p) {
    return static_cast<uint16_t>(reinterpret_cast<uint32_t>(p));
}

// One byte of another segment, through FS so that DS and ES keep the program's segment.
inline uint8_t far_peek(uint16_t segment, uint16_t offset) {
    uint8_t value;
    asm volatile("movw %w1, %%fs\n\tmovb %%fs:(%k2), %0"
                 : "=q"(value)
                 : "r"(segment), "r"(static_cast<uint32_t>(offset))
                 : "memory");
    return value;
}

inline void far_poke(uint16_t segment, uint16_t offset, uint8_t value) {
    asm volatile("movw %w0, %%fs\n\tmovb %2, %%fs:(%k1)"
                 :
                 : "r"(segment), "r"(static_cast<uint32_t>(offset)), "q"(value)
                 : "memory");
}

inline uint8_t port_in(uint16_t port) {
    uint8_t value;
    asm volatile("inb %w1, %0" : "=a"(value) : "Nd"(port));
    return value;
}

inline void port_out(uint16_t port, uint8_t value) {
    asm volatile("outb %0, %w1" : : "a"(value), "Nd"(port));
}

// Latches and reads the count of the timer chip's channel 0; interrupts wait so that nobody
// else's latch gets between the two bytes.
inline uint16_t timer_count() {
    uint32_t flags;
    asm volatile("pushfl\n\tpopl %0\n\tcli" : "=r"(flags));
    port_out(0x43, 0x00);
    uint8_t low = port_in(0x40);
    uint8_t high = port_in(0x40);
    asm volatile("pushl %0\n\tpopfl" : : "r"(flags) : "cc");
    return static_cast<uint16_t>(high << 8 | low);
}

}  // namespace machine

namespace bios {

using machine::registers;
using std::uint16_t;

// int 10h. Some BIOSes lose BP on a scroll, so it is kept on the stack around the call.
inline void video(registers& r) {
    asm volatile("pushl %%ebp\n\tint $0x10\n\tpopl %%ebp"
                 : "+a"(r.ax), "+b"(r.bx), "+c"(r.cx), "+d"(r.dx)
                 :
                 : "memory", "si", "di", "cc");
}

// int 16h with AH = function; AX comes back, and the zero flag for the keystroke tests.
inline uint16_t keyboard(uint16_t ax, bool* zero = nullptr) {
    bool z;
    asm volatile("int $0x16" : "=@ccz"(z), "+a"(ax) : : "memory", "cc");
    if (zero != nullptr) *zero = z;
    return ax;
}

// int 33h, the mouse driver, with AX = function and BX, CX, DX taken from r; all four come back
// there. Drivers differ in what else they keep, so BP and SI are saved by hand. The registers go
// through memory, which takes fewer bytes than four operands each way.
inline void mouse(registers* r) {
    asm volatile(
        "pushl %%ebp\n\tpushl %%esi\n\t"
        "movw (%%di), %%ax\n\tmovw 2(%%di), %%bx\n\tmovw 4(%%di), %%cx\n\tmovw 6(%%di), %%dx\n\t"
        "pushw %%di\n\tint $0x33\n\tpopw %%di\n\t"
        "movw %%ax, (%%di)\n\tmovw %%bx, 2(%%di)\n\tmovw %%cx, 4(%%di)\n\tmovw %%dx, 6(%%di)\n\t"
        "popl %%esi\n\tpopl %%ebp"
        :
        : "D"(r)
        : "ax", "bx", "cx", "dx", "memory", "cc");
}

// The interrupt vector of int 33h as segment:offset (0 for an empty one), read in one go.
inline uint32_t mouse_vector() {
    uint32_t vector;
    asm volatile("xorw %w0, %w0\n\tmovw %w0, %%fs\n\tmovl %%fs:0xCC, %0"
                 : "=r"(vector)
                 :
                 : "memory");
    return vector;
}

}  // namespace bios

namespace dos {

using machine::offset_of;
using machine::registers;
using std::int32_t;
using std::uint16_t;
using std::uint32_t;

// int 21h; true when DOS reports an error through the carry flag (AX then holds the code). DOS
// keeps the registers it does not answer in; SI and DI are listed as clobbered all the same,
// since some versions lose them. BP is not listed, as the compiler may keep its frame there:
// DOS keeps it (some BIOSes do not, which is why video() saves it by hand).
inline bool call(registers& r) {
    bool carry;
    asm volatile("int $0x21"
                 : "=@ccc"(carry), "+a"(r.ax), "+b"(r.bx), "+c"(r.cx), "+d"(r.dx)
                 :
                 : "memory", "si", "di");
    return carry;
}

// int 21h 40h: count bytes to the handle; the number written (fewer than count on a full disk),
// or -1 when DOS refused.
inline int32_t write(uint16_t handle, const void* bytes, uint16_t count) {
    registers r{0x4000, handle, count, offset_of(bytes)};
    if (call(r)) return -1;
    return r.ax;
}

// int 21h 56h, the one call that takes a second name, in ES:DI; true when DOS refused (it does
// on an existing new name: DOS never replaces a file by renaming).
inline bool rename(const char* from, const char* to) {
    registers r{0x5600, 0, 0, offset_of(from)};
    bool carry;
    asm volatile("int $0x21"
                 : "=@ccc"(carry), "+a"(r.ax), "+d"(r.dx)
                 : "D"(static_cast<uint32_t>(offset_of(to)))
                 : "memory", "bx", "cx", "si");
    return carry;
}

}  // namespace dos
