// The video services on the real adapter: the mode byte of the BIOS data area, the text page
// through a far segment, and int 10h for the cursor, scrolling and teletype.
#include "pc/dos/bios_calls.h"
#include "pc/pc.h"
#include "pc/pc_rules.h"

namespace {

const std::uint16_t bios_data_segment = 0x0040;
const std::uint16_t video_mode_offset = 0x0049;

// The real adapter's memory beyond the current page is cut off here, as the emulated PC does it.
bool on_page(std::uint16_t segment, std::uint16_t offset) {
    // The mode is read afresh for every byte checked, so the test follows a mode change with no
    // state kept here.
    return pc_rules::on_text_page(pc_video_mode(), segment, offset);
}

void scroll(std::uint8_t function, std::uint8_t left, std::uint8_t top, std::uint8_t right,
            std::uint8_t bottom, std::uint8_t lines, std::uint8_t attr) {
    // Right, bottom and lines go in by address because clipping may change them, so this must come
    // before the registers are packed. A refusal leaves the screen as it was.
    if (!pc_rules::clip_scroll(left, top, &right, &bottom, &lines)) return;
    // Rows go in the high bytes and columns in the low: scrolling columns 5-74 of rows 7-19 up one
    // line in attribute 1Fh gives AX 0601h, BX 1F00h, CX 0705h and DX 134Ah.
    machine::registers r{static_cast<std::uint16_t>(function << 8 | lines),
                         static_cast<std::uint16_t>(attr << 8),
                         static_cast<std::uint16_t>(top << 8 | left),
                         static_cast<std::uint16_t>(bottom << 8 | right)};
    bios::video(r);
}

}  // namespace

std::uint8_t pc_video_mode() { return machine::far_peek(bios_data_segment, video_mode_offset); }

std::uint8_t pc_peek(std::uint16_t segment, std::uint16_t offset) {
    // Off the page the answer is 0 and the memory there is not touched.
    return on_page(segment, offset) ? machine::far_peek(segment, offset) : 0;
}

void pc_poke(std::uint16_t segment, std::uint16_t offset, std::uint8_t value) {
    if (on_page(segment, offset)) machine::far_poke(segment, offset, value);
}

// The count is in cells, so it is also the number of text bytes read; no terminator is looked for.
void pc_poke_cells(std::uint16_t segment, std::uint16_t offset, const std::uint8_t* text,
                   std::uint16_t count, std::uint8_t attr) {
    // A cell is two bytes, character then attribute. Each byte is checked on its own, so a run
    // that leaves the page loses only the part outside it.
    for (; count > 0; --count, offset = static_cast<std::uint16_t>(offset + 2)) {
        pc_poke(segment, offset, *text++);
        pc_poke(segment, static_cast<std::uint16_t>(offset + 1), attr);
    }
}

void pc_set_cursor_position(std::uint8_t page, std::uint8_t row, std::uint8_t column) {
    // Row 23, column 5 gives DX 1705h.
    machine::registers r{0x0200, static_cast<std::uint16_t>(page << 8), 0,
                         static_cast<std::uint16_t>(row << 8 | column)};
    bios::video(r);
}

void pc_read_cursor(std::uint8_t page, std::uint8_t* row, std::uint8_t* column, std::uint8_t* start,
                    std::uint8_t* end) {
    // The BIOS answers with the position in DX and the shape's scan lines in CX.
    machine::registers r{0x0300, static_cast<std::uint16_t>(page << 8), 0, 0};
    bios::video(r);
    *row = static_cast<std::uint8_t>(r.dx >> 8);
    *column = static_cast<std::uint8_t>(r.dx);
    *start = static_cast<std::uint8_t>(r.cx >> 8);
    *end = static_cast<std::uint8_t>(r.cx);
}

void pc_set_cursor_shape(std::uint8_t start, std::uint8_t end) {
    machine::registers r{0x0100, 0, static_cast<std::uint16_t>(start << 8 | end), 0};
    bios::video(r);
}

void pc_scroll_up(std::uint8_t left, std::uint8_t top, std::uint8_t right, std::uint8_t bottom,
                  std::uint8_t lines, std::uint8_t attr) {
    scroll(0x06, left, top, right, bottom, lines, attr);
}

void pc_scroll_down(std::uint8_t left, std::uint8_t top, std::uint8_t right, std::uint8_t bottom,
                    std::uint8_t lines, std::uint8_t attr) {
    scroll(0x07, left, top, right, bottom, lines, attr);
}

void pc_teletype(std::uint8_t ch) {
    // BH 0 selects page 0. The BIOS moves the cursor on and obeys bell, backspace, carriage return
    // and line feed instead of drawing them.
    machine::registers r{static_cast<std::uint16_t>(0x0E00 | ch), 0, 0, 0};
    bios::video(r);
}
