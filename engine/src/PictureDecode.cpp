#include "PictureDecode.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>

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

// The smallest rectangle holding every pixel with some alpha (RGBA32), grown by the margin;
// `opaque` tells whether every pixel is fully opaque.
SDL_Rect contentArea(SDL_Surface* s, bool& opaque) {
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    uint8_t minAlpha = 255;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            const uint8_t a = row[x * 4 + 3];
            minAlpha = std::min(minAlpha, a);
            if (a) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
        }
    }
    opaque = minAlpha == 255 && s->w > 0 && s->h > 0;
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
    const SDL_Rect trim = contentArea(s, out.opaque);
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
