#include "PictureDecode.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "engine/PictureBounds.h"

namespace engine {
namespace {

// The grey material: luminance with the usual video weights, alpha kept.
void desaturate(SDL_Surface* s) {
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            uint8_t* p = row + x * 4;  // RGBA32: bytes r, g, b, a on every platform
            const auto l = static_cast<uint8_t>(0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2] + 0.5f);
            p[0] = p[1] = p[2] = l;
        }
    }
    SDL_UnlockSurface(s);
}

// Clear pixels kept around the content of a trimmed picture: linear filtering reads one neighbour.
constexpr int kTrimMargin = 2;
// A picture is trimmed only when that drops at least this share of its pixels.
constexpr float kTrimWorthIt = 0.2f;

// Two rectangles of fully opaque pixels through the picture's centre (RGBA32): the widest
// opaque run of the middle row grown up and down while whole rows of it stay opaque, and the
// same for the middle column grown sideways. A panel with rounded corners covers what lies
// under either.
void opaqueCores(SDL_Surface* s, DecodedPicture& out) {
    const auto opaque = [&](int x, int y) {
        return static_cast<const uint8_t*>(s->pixels)[y * s->pitch + x * 4 + 3] == 255;
    };
    const int cx = s->w / 2, cy = s->h / 2;
    if (s->w <= 0 || s->h <= 0 || !opaque(cx, cy)) return;
    // Rows: the run of the middle row, then the rows that are opaque across all of it.
    int x0 = cx, x1 = cx;
    while (x0 > 0 && opaque(x0 - 1, cy)) --x0;
    while (x1 + 1 < s->w && opaque(x1 + 1, cy)) ++x1;
    const auto rowOpaque = [&](int y) {
        for (int x = x0; x <= x1; ++x)
            if (!opaque(x, y)) return false;
        return true;
    };
    int y0 = cy, y1 = cy;
    while (y0 > 0 && rowOpaque(y0 - 1)) --y0;
    while (y1 + 1 < s->h && rowOpaque(y1 + 1)) ++y1;
    out.cores[0] = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    // Columns: the same turned a quarter.
    y0 = cy, y1 = cy;
    while (y0 > 0 && opaque(cx, y0 - 1)) --y0;
    while (y1 + 1 < s->h && opaque(cx, y1 + 1)) ++y1;
    const auto columnOpaque = [&](int x) {
        for (int y = y0; y <= y1; ++y)
            if (!opaque(x, y)) return false;
        return true;
    };
    x0 = cx, x1 = cx;
    while (x0 > 0 && columnOpaque(x0 - 1)) --x0;
    while (x1 + 1 < s->w && columnOpaque(x1 + 1)) ++x1;
    out.cores[1] = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// The smallest rectangle holding every pixel with some alpha (RGBA32), grown by the margin;
// sets `out.opaque` (every pixel fully opaque) and `out.uniform` (every pixel the same).
SDL_Rect contentArea(SDL_Surface* s, DecodedPicture& out) {
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    uint8_t minAlpha = 255;
    bool uniform = s->w > 0 && s->h > 0;
    uint8_t first[4] = {0, 0, 0, 0};
    // Twice the farthest reach of a pixel with some alpha from the centre, squared (in halves
    // of a pixel, so that pixel centres stay whole numbers).
    long reach2 = 0;
    PictureOutline outline(s->w, s->h);
    SDL_LockSurface(s);
    if (uniform) std::copy_n(static_cast<const uint8_t*>(s->pixels), 4, first);
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        int rowFirst = -1, rowLast = -1;
        for (int x = 0; x < s->w; ++x) {
            const uint8_t* p = row + x * 4;
            const uint8_t a = p[3];
            minAlpha = std::min(minAlpha, a);
            uniform = uniform && p[0] == first[0] && p[1] == first[1] && p[2] == first[2] && a == first[3];
            if (a) {
                if (rowFirst < 0) rowFirst = x;
                rowLast = x;
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
                // The pixel's far corner: its whole square lies within the reach.
                const long dx = std::abs(2L * x + 1 - s->w) + 1, dy = std::abs(2L * y + 1 - s->h) + 1;
                reach2 = std::max(reach2, dx * dx + dy * dy);
            }
        }
        if (rowFirst >= 0) outline.addRow(y, rowFirst, rowLast);
    }
    out.outline = outline.polygon();
    out.opaque = minAlpha == 255 && s->w > 0 && s->h > 0;
    out.uniform = uniform;
    out.reach = 0.5f * std::sqrt(static_cast<float>(reach2));
    opaqueCores(s, out);
    if (uniform) out.colour = {first[0], first[1], first[2], first[3]};
    SDL_UnlockSurface(s);
    if (x1 < 0) return {0, 0, s->w, s->h};  // fully clear: nothing worth trimming
    x0 = std::max(0, x0 - kTrimMargin), y0 = std::max(0, y0 - kTrimMargin);
    x1 = std::min(s->w - 1, x1 + kTrimMargin), y1 = std::min(s->h - 1, y1 + kTrimMargin);
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// The picture in `rw` (closed here), refused before decoding when its header asks too much.
DecodedPicture decode(SDL_RWops* rw, bool grey, bool trimMargins) {
    DecodedPicture out;
    if (!rw) {
        out.error = std::string("unreadable: ") + SDL_GetError();
        return out;
    }
    std::array<char, 24> head{};
    const size_t got = SDL_RWread(rw, head.data(), 1, head.size());
    if (const std::string why = pictures::refusal({head.data(), got}); !why.empty()) {
        SDL_RWclose(rw);
        out.error = "refused: " + why;
        return out;
    }
    SDL_RWseek(rw, 0, RW_SEEK_SET);
    SDL_Surface* loaded = IMG_LoadPNG_RW(rw);
    SDL_RWclose(rw);
    if (!loaded) {
        out.error = std::string("unreadable: ") + IMG_GetError();
        return out;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) {
        out.error = std::string("cannot convert: ") + SDL_GetError();
        return out;
    }
    if (grey) desaturate(s);
    const SDL_Rect trim = contentArea(s, out);
    out.width = s->w;
    out.height = s->h;
    SDL_Surface* frameLayout = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!frameLayout) {
        out.error = std::string("cannot convert: ") + SDL_GetError();
        return out;
    }
    const float kept = static_cast<float>(trim.w) * trim.h / (static_cast<float>(out.width) * out.height);
    if (!trimMargins || kept > 1 - kTrimWorthIt) {
        out.pixels = frameLayout;
        return out;
    }
    // Only the content area is kept: a copy, so the whole picture's pixels go at once.
    SDL_Surface* part = SDL_CreateRGBSurfaceWithFormat(0, trim.w, trim.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (part) {
        SDL_SetSurfaceBlendMode(frameLayout, SDL_BLENDMODE_NONE);
        SDL_Rect from = trim;
        if (SDL_BlitSurface(frameLayout, &from, part, nullptr) == 0) {
            SDL_FreeSurface(frameLayout);
            out.pixels = part;
            out.trimmed = true;
            out.trim = trim;
            return out;
        }
        SDL_FreeSurface(part);
    }
    out.pixels = frameLayout;  // the whole picture still draws
    return out;
}

}  // namespace

DecodedPicture decodePicture(const std::string& file, bool grey, bool trimMargins) {
    return decode(SDL_RWFromFile(file.c_str(), "rb"), grey, trimMargins);
}

void freeDecoded(DecodedPicture& picture) {
    if (picture.pixels) SDL_FreeSurface(picture.pixels);
    picture.pixels = nullptr;
}

}  // namespace engine

namespace engine::pictures {

Probe probe(const void* bytes, size_t size) {
    DecodedPicture d =
        decode(SDL_RWFromConstMem(bytes, static_cast<int>(std::min<size_t>(size, INT32_MAX))), false, true);
    Probe out{d.width, d.height, d.error};
    freeDecoded(d);
    return out;
}

}  // namespace engine::pictures
