// The 16-bit arithmetic that the toolkit's sources share (internal, not installed): a cell's byte
// offset as the PC computes it, a cell written at such an offset, and int results handed on as
// the 16-bit words they would be. Internal linkage, so that no program's own names can clash.
#pragma once

#include "console/console.h"
#include "pc/pc.h"

// The byte offset of a cell, wrapping in 16 bits as the PC's address arithmetic does, so that
// (80, 0) is the cell (0, 1).
static inline u16 cell_offset(i16 x, i16 y) { return static_cast<u16>(y * 160 + x * 2); }

// An offset moved on by some bytes, wrapping in 16 bits like cell_offset.
static inline u16 offset_plus(u16 offset, u16 step) { return static_cast<u16>(offset + step); }

// A whole cell at a byte offset: the character, then the attribute in the byte after it.
static inline void poke_cell(u16 offset, u8 ch, u8 attr) {
    pc_poke_cells(video_segment, offset, &ch, 1, attr);
}

// Coordinates and counts are worked out in int and handed on as the 16-bit words they would be.
static inline i16 word(int value) { return static_cast<i16>(value); }
