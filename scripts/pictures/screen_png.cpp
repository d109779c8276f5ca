// Cells to pixels: the VGA palette for the colours, the VGA font's bitmaps for the characters,
// libpng for the file.
#include "scripts/pictures/screen_png.h"

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "pc/pc_rules.h"
#include "pc/vga_font.h"
#include "pc/virtual/cp437_utf8.h"

namespace {

// Draws the screen into an RGB buffer in memory, then hands the finished rows to libpng.
// write_screen_png resolves each cell's two colours with paint and its bitmap with glyph_of, then
// picks one of the two colours for each pixel, the cursor having the last say. The file is opened
// only after the drawing, so *missing is already counted when a write fails.
const int cell_width = 8, cell_height = 16;

struct rgb {
    std::uint8_t r, g, b;
};

// A colour as the terminal would paint it; its default colours are those of a PC's power-on
// screen, light grey on black.
rgb paint(const TermColour& colour, bool bold, bool foreground) {
    // A direct RGB colour leaves here, so bold brightens palette colours only.
    if (colour.kind == TermColour::rgb) return {colour.red, colour.green, colour.blue};
    int pc = pc_colour(colour);
    // A negative index means the default colour. It is settled before the bold step, so bold
    // default text becomes 7 + 8 = 15, white.
    if (pc < 0) pc = foreground ? 7 : 0;
    // Indexes from 8 up are bright already; adding 8 again would run past 15.
    if (foreground && bold && pc < 8) pc += 8;
    const pc_rules::vga_colour& c = pc_rules::vga_palette[pc];
    return {c.red, c.green, c.blue};
}

class Canvas {
  public:
    Canvas(int width, int height)
        : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height * 3) {}
    void set(int x, int y, rgb c) {
        // x and y must lie inside the canvas, as nothing checks them here. On a canvas 640 wide,
        // pixel (2, 1) starts at byte (640 + 2) * 3 = 1926.
        std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 3];
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
    }
    bool write(const std::string& path, std::string* why) const;

  private:
    int width_, height_;
    std::vector<std::uint8_t> pixels_;
};

bool Canvas::write(const std::string& path, std::string* why) const {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        *why = path + ": cannot be created";
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports errors by jumping back to this setjmp, so any later failure cleans up below.
    // If png is null, info is null too and setjmp is never reached.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        *why = path + ": the PNG could not be written";
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width_), static_cast<png_uint_32>(height_), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    for (int y = 0; y < height_; ++y)
        png_write_row(png, &pixels_[static_cast<std::size_t>(y) * width_ * 3]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes the last buffered bytes, so a full disk may show only here.
    return std::fclose(file) == 0 || (*why = path + ": not written whole", false);
}

// The glyph of the code page 437 byte that shows the character; nullptr where none does.
const std::uint8_t* glyph_of(char32_t ch) {
    int byte = cp437_utf8::byte_of(static_cast<std::uint32_t>(ch));
    // Bitmaps lie 16 bytes apart in byte order: 'A', 65, starts at 1040.
    return byte < 0 ? nullptr : vga_font + byte * cell_height;
}

// The top bit is the leftmost pixel.
bool lit(const std::uint8_t* glyph, int gx, int gy) { return glyph[gy] & (0x80 >> gx); }

// A character the font lacks: a hollow box, so that the gap shows.
bool missing_glyph_pixel(int gx, int gy) {
    return gy >= 2 && gy <= cell_height - 3 && gx >= 1 && gx <= cell_width - 2 &&
           (gx == 1 || gx == cell_width - 2 || gy == 2 || gy == cell_height - 3);
}

}  // namespace

bool write_screen_png(const TerminalScreen& screen, CursorLook cursor, const std::string& path,
                      int* missing, std::string* why) {
    int w = cell_width, h = cell_height;
    Canvas canvas(screen.cols() * w, screen.rows() * h);
    *missing = 0;
    for (int y = 0; y < screen.rows(); ++y) {
        for (int x = 0; x < screen.cols(); ++x) {
            TermCell cell = screen.cell(x, y);
            rgb fg = paint(cell.fg, cell.bold, true);
            rgb bg = paint(cell.bg, false, false);
            const std::uint8_t* glyph = glyph_of(cell.ch);
            // Counts cells, not distinct characters.
            if (glyph == nullptr && cell.ch != U' ') ++*missing;
            bool here = screen.cursor_visible() && cursor != CursorLook::none &&
                        x == screen.cursor_x() && y == screen.cursor_y();
            for (int gy = 0; gy < h; ++gy) {
                for (int gx = 0; gx < w; ++gx) {
                    bool on =
                        glyph ? lit(glyph, gx, gy) : cell.ch != U' ' && missing_glyph_pixel(gx, gy);
                    // Inverting swaps the two colours, which keeps the character readable under
                    // the block.
                    if (here && cursor == CursorLook::block) on = !on;
                    if (here && cursor == CursorLook::underline && gy >= h - 2) on = true;
                    canvas.set(x * w + gx, y * h + gy, on ? fg : bg);
                }
            }
        }
    }
    return canvas.write(path, why);
}
