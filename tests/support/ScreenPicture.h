// ScreenPicture: a screenshot's pixels read back as RGBA, for scenarios that check what the
// player would see (a colour behind a counter, a veil over the frame).
#pragma once
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace testing_support {

struct Picture {
    int w = 0, h = 0;
    std::vector<Uint8> rgba;
    int grey(int x, int y) const {
        const Uint8* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
        return (p[0] + p[1] + p[2]) / 3;
    }
    // The mean grey of the rectangle [x0, x1) x [y0, y1).
    double meanGrey(int x0, int y0, int x1, int y1) const {
        double sum = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) sum += grey(x, y);
        return sum / std::max(1, (x1 - x0) * (y1 - y0));
    }
};

// Empty (w == 0) when the file cannot be read; IMG_GetError() says why.
inline Picture readPicture(const std::string& path) {
    Picture out;
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return out;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return out;
    out.w = s->w, out.h = s->h;
    for (int y = 0; y < s->h; ++y) {
        const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        out.rgba.insert(out.rgba.end(), row, row + s->w * 4);
    }
    SDL_FreeSurface(s);
    return out;
}

}  // namespace testing_support
