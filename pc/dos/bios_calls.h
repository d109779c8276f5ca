// The real machine's interrupts, ports and far memory, as small inline functions for the DOS
// front. The program is one 64 KB segment (CS = DS = ES = SS), so a near pointer's low 16 bits
// are its offset; anything outside that segment is reached through FS only.
#pragma once

#include <cstdint>

namespace bios {

using std::uint16_t;
using std::uint32_t;
using std::uint8_t;

// The registers a BIOS or DOS call takes and gives back.
struct registers {
    uint16_t ax, bx, cx, dx;
};

// int 21h; true when DOS reports an error through the carry flag (AX then holds the code).
// SI, DI and BP are saved by DOS; they are listed because some versions do not.
inline bool dos(registers& r) {
    bool carry;
    asm volatile("int $0x21"
                 : "=@ccc"(carry), "+a"(r.ax), "+b"(r.bx), "+c"(r.cx), "+d"(r.dx)
                 :
                 : "memory", "si", "di");
    return carry;
}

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

}  // namespace bios
