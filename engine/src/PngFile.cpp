/*
 * Streams the rows through libpng into a stdio file, one pass, no copy of the picture. A libpng
 * failure goes through onError, which leaves its text in writeFast's string and jumps back into
 * writeFast, where the partial file is deleted.
 */
#include "PngFile.h"

#ifdef ZW_HAVE_LIBPNG
#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <memory>

namespace engine::png {
namespace {

struct Writer {
    png_structp png = nullptr;
    png_infop info = nullptr;
    // Also runs on early returns, with either pointer possibly still null.
    ~Writer() { png_destroy_write_struct(&png, info ? &info : nullptr); }
};

// libpng requires that an error handler never returns, hence the jump.
void onError(png_structp png, png_const_charp message) {
    *static_cast<std::string*>(png_get_error_ptr(png)) = message;
    png_longjmp(png, 1);
}
void onWarning(png_structp, png_const_charp) {}

}  // namespace

std::string writeFast(const std::string& file, const uint8_t* rgba, int width, int height) {
    if (!rgba || width <= 0 || height <= 0) return "no picture to write";
    std::unique_ptr<FILE, int (*)(FILE*)> out(std::fopen(file.c_str(), "wb"), &std::fclose);
    if (!out) return "cannot open " + file;
    std::string error;
    Writer w;
    w.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, onError, onWarning);
    if (w.png) w.info = png_create_info_struct(w.png);
    if (!w.png || !w.info) return "out of memory for " + file;
    // libpng reports its errors by jumping back here; nothing with a destructor lives in between.
    if (setjmp(png_jmpbuf(w.png))) {
        // Closed before the removal, since some systems refuse to delete an open file.
        out.reset();
        std::remove(file.c_str());
        return "cannot write " + file + ": " + error;
    }
    png_init_io(w.png, out.get());
    png_set_IHDR(w.png, w.info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(w.png, Z_BEST_SPEED);
    // One cheap filter instead of trying all five on every row.
    png_set_filter(w.png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_write_info(w.png, w.info);
    // Widened before multiplying: 30000 x 20000 pixels make 2.4 billion bytes, past a 32-bit int.
    for (int y = 0; y < height; ++y)
        png_write_row(w.png, rgba + static_cast<size_t>(y) * static_cast<size_t>(width) * 4);
    png_write_end(w.png, nullptr);
    // Flushed here because the closing fclose's result is dropped; a full disk may only show now.
    if (std::fflush(out.get()) != 0 || std::ferror(out.get())) {
        out.reset();
        std::remove(file.c_str());
        return "cannot write " + file;
    }
    return {};
}

}  // namespace engine::png
#endif
