// Cells to pixels: the VGA palette for the colours, the font's bitmaps for the characters, libpng
// for the file.
#include "scripts/pictures/screen_png.h"

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "pc/pc_rules.h"

namespace {

struct rgb {
    std::uint8_t r, g, b;
};

// A colour as the terminal would paint it; its default colours are those of a PC's power-on
// screen, light grey on black.
rgb paint(const TermColour& colour, bool bold, bool foreground) {
    if (colour.kind == TermColour::rgb) return {colour.red, colour.green, colour.blue};
    int pc = pc_colour(colour);
    if (pc < 0) pc = foreground ? 7 : 0;
    if (foreground && bold && pc < 8) pc += 8;
    const pc_rules::vga_colour& c = pc_rules::vga_palette[pc];
    return {c.red, c.green, c.blue};
}

class Canvas {
  public:
    Canvas(int width, int height)
        : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height * 3) {}
    void set(int x, int y, rgb c) {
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
    return std::fclose(file) == 0 || (*why = path + ": not written whole", false);
}

bool lit(const PsfFont& font, const std::uint8_t* glyph, int gx, int gy) {
    return glyph[gy * font.bytes_per_row() + gx / 8] & (0x80 >> (gx % 8));
}

// A character the font lacks: a hollow box, so that the gap shows.
bool missing_glyph_pixel(const PsfFont& font, int gx, int gy) {
    return gy >= 2 && gy <= font.height() - 3 && gx >= 1 && gx <= font.width() - 2 &&
           (gx == 1 || gx == font.width() - 2 || gy == 2 || gy == font.height() - 3);
}

}  // namespace

const std::uint8_t* first_glyph(const std::vector<PsfFont>& fonts, char32_t ch) {
    for (const PsfFont& font : fonts)
        if (const std::uint8_t* glyph = font.glyph(ch)) return glyph;
    return nullptr;
}

bool write_screen_png(const TerminalScreen& screen, const std::vector<PsfFont>& fonts,
                      CursorLook cursor, const std::string& path, int* missing, std::string* why) {
    const PsfFont& font = fonts.front();
    int w = font.width(), h = font.height();
    Canvas canvas(screen.cols() * w, screen.rows() * h);
    *missing = 0;
    for (int y = 0; y < screen.rows(); ++y) {
        for (int x = 0; x < screen.cols(); ++x) {
            TermCell cell = screen.cell(x, y);
            rgb fg = paint(cell.fg, cell.bold, true);
            rgb bg = paint(cell.bg, false, false);
            const std::uint8_t* glyph = first_glyph(fonts, cell.ch);
            if (glyph == nullptr && cell.ch != U' ') ++*missing;
            bool here = screen.cursor_visible() && cursor != CursorLook::none &&
                        x == screen.cursor_x() && y == screen.cursor_y();
            for (int gy = 0; gy < h; ++gy) {
                for (int gx = 0; gx < w; ++gx) {
                    bool on = glyph ? lit(font, glyph, gx, gy)
                                    : cell.ch != U' ' && missing_glyph_pixel(font, gx, gy);
                    if (here && cursor == CursorLook::block) on = !on;
                    if (here && cursor == CursorLook::underline && gy >= h - 2) on = true;
                    canvas.set(x * w + gx, y * h + gy, on ? fg : bg);
                }
            }
        }
    }
    return canvas.write(path, why);
}
