/*
 * Draws a grid of captioned pictures into one PNG. The pictures are loaded before anything is
 * drawn, because the first readable one sets the cell height and with it the size of the sheet;
 * then each cell is filled, scaled into and captioned in turn. Surfaces and the font sit in owning
 * pointers, so an early return frees them. An unreadable picture or a font that does not open
 * costs only that part of the sheet, while a bad layout, a failed start of the font engine or a
 * failed write comes back as an error text.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <memory>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "engine/Paths.h"

namespace app {
namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

struct FontClose {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};

// Holds null when SDL cannot make the surface, so callers test the result before drawing on it.
Surface rgba(int w, int h) { return Surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32)); }

// The picture in the frame's own layout, so that the stretches below can work on it.
Surface loadPicture(const std::string& file) {
    Surface raw(IMG_Load(file.c_str()));
    if (!raw) return nullptr;
    return Surface(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

// One linear stretch straight to a third of the size samples too few pixels and shimmers on
// thin lines; halving first (each step averaging neighbours) keeps edges smooth.
Surface scaled(SDL_Surface* src, int w, int h) {
    Surface current;
    SDL_Surface* from = src;
    // Halves while the source is at least twice the target both ways. For 1080x1920 down to
    // 300x533 one halving gives 540x960; 540 is under 600, so the final stretch starts from there.
    while (from->w >= w * 2 && from->h >= h * 2) {
        Surface half = rgba(from->w / 2, from->h / 2);
        if (!half || SDL_SoftStretchLinear(from, nullptr, half.get(), nullptr) != 0) break;
        // The assignment frees the previous half, which is safe only now that the stretch has read
        // it. The caller's own surface is never held here, so it is never freed.
        current = std::move(half);
        from = current.get();
    }
    Surface out = rgba(w, h);
    if (!out || SDL_SoftStretchLinear(from, nullptr, out.get(), nullptr) != 0) return nullptr;
    return out;
}

}  // namespace

std::string writeContactSheet(const std::vector<ContactCell>& cells, const std::string& file,
                              const ContactSheetLayout& layout) {
    if (cells.empty()) return "no pictures to lay out";
    if (layout.columns < 1 || layout.cellWidth < 16) return "the layout needs a column and cells 16 pixels wide";
    const bool ttfWasUp = TTF_WasInit() > 0;
    if (!ttfWasUp && TTF_Init() != 0) return std::string("no font engine: ") + TTF_GetError();
    // Shuts SDL_ttf down only if this call started it. It is declared before the font, so on
    // return the font is closed first, while the library is still up.
    struct TtfQuit {
        bool owned;
        ~TtfQuit() {
            if (owned) TTF_Quit();
        }
    } ttfQuit{!ttfWasUp};

    std::vector<Surface> pictures;
    // A failed load stays in the list as null, which keeps the indexes of pictures and cells in
    // step.
    for (const ContactCell& c : cells) pictures.push_back(loadPicture(c.picture));
    int cellHeight = layout.cellWidth * 16 / 9;
    for (const Surface& p : pictures)
        if (p) {
            // Width 300 with a 360x640 picture gives 300 * 640 / 360 = 533. The floor of 1 keeps a
            // very wide picture from giving cells without height.
            cellHeight = std::max(1, layout.cellWidth * p->h / p->w);
            break;
        }

    // Rounds up: 10 cells in 3 columns give (10 + 2) / 3 = 4 rows.
    const int rows = (static_cast<int>(cells.size()) + layout.columns - 1) / layout.columns;
    const int columns = std::min<int>(layout.columns, static_cast<int>(cells.size()));
    const int pitchX = layout.cellWidth + layout.gap;
    const int pitchY = cellHeight + layout.captionHeight + layout.gap;
    // Each pitch includes the gap after its cell, so one more gap gives the leading margin: 12 + 3
    // * 312 = 948 pixels for three columns of 300.
    Surface sheet = rgba(layout.gap + columns * pitchX, layout.gap + rows * pitchY);
    if (!sheet) return std::string("cannot make the sheet: ") + SDL_GetError();
    SDL_FillRect(sheet.get(), nullptr, SDL_MapRGBA(sheet->format, 24, 22, 32, 255));

    const std::string fontFile =
        layout.fontFile.empty() ? engine::paths::assetsDir() + "/fonts/DejaVuSans-Bold.ttf" : layout.fontFile;
    std::unique_ptr<TTF_Font, FontClose> font(TTF_OpenFont(fontFile.c_str(), std::max(8, layout.captionHeight * 3 / 5)));

    for (size_t i = 0; i < cells.size(); ++i) {
        const int x = layout.gap + static_cast<int>(i % layout.columns) * pitchX;
        const int y = layout.gap + static_cast<int>(i / layout.columns) * pitchY;
        SDL_Rect cell{x, y, layout.cellWidth, cellHeight};
        SDL_FillRect(sheet.get(), &cell, SDL_MapRGBA(sheet->format, 8, 8, 12, 255));
        std::string caption = cells[i].caption;
        if (Surface small = pictures[i] ? scaled(pictures[i].get(), layout.cellWidth, cellHeight) : nullptr) {
            // Copies the pixels with their alpha instead of blending them over the dark cell.
            SDL_SetSurfaceBlendMode(small.get(), SDL_BLENDMODE_NONE);
            SDL_BlitSurface(small.get(), nullptr, sheet.get(), &cell);
        } else {
            caption += " (no picture)";
        }
        if (!font || caption.empty()) continue;
        Surface text(TTF_RenderUTF8_Blended(font.get(), caption.c_str(), SDL_Color{236, 232, 244, 255}));
        if (!text) continue;
        // A caption wider than its cell loses its right end rather than running into the next
        // cell.
        SDL_Rect clip{0, 0, std::min(text->w, layout.cellWidth), text->h};
        SDL_Rect at{x + (layout.cellWidth - clip.w) / 2, y + cellHeight + (layout.captionHeight - text->h) / 2, 0, 0};
        SDL_BlitSurface(text.get(), &clip, sheet.get(), &at);
    }
    if (IMG_SavePNG(sheet.get(), file.c_str()) != 0) return "cannot write " + file + ": " + IMG_GetError();
    return {};
}

}  // namespace app
