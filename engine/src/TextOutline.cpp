/*
 * Rewrites the surface in place: the alphas are copied first, then each pixel gets its mended
 * alpha scaled by the colour's, with RGB taken from the colour. A second call would scale the
 * alpha again.
 */
#include "TextOutline.h"

#include <algorithm>
#include <vector>

namespace engine {

void mendOutline(SDL_Surface* argb, SDL_Color colour) {
    if (!argb || argb->w < 1 || argb->h < 1) return;
    const int w = argb->w, h = argb->h;
    const uint32_t rgb = (uint32_t{colour.r} << 16) | (uint32_t{colour.g} << 8) | colour.b;
    SDL_LockSurface(argb);
    auto row = [&](int y) {
        // Rows are stepped by pitch, in bytes, since it can exceed four times the width.
        return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch);
    };
    // The alphas as they were drawn: a crack filled must not make its neighbour look like one.
    std::vector<uint8_t> alpha(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) alpha[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(row(y)[x] >> 24);
    auto at = [&](int x, int y) -> uint32_t {
        return x < 0 || y < 0 || x >= w || y >= h ? 0 : alpha[static_cast<size_t>(y) * w + x];
    };
    for (int y = 0; y < h; ++y) {
        uint32_t* out = row(y);
        for (int x = 0; x < w; ++x) {
            const uint32_t across =
                std::max({at(x, y), std::min(at(x - 1, y), at(x + 1, y)), std::min(at(x, y - 1), at(x, y + 1))});
            // Scales with rounding: a clear pixel between 255 and 200 becomes 200, and a colour
            // alpha of 128 makes that 100.
            const uint32_t a = (across * colour.a + 127) / 255;
            out[x] = a ? (a << 24) | rgb : 0;
        }
    }
    SDL_UnlockSurface(argb);
}

}  // namespace engine
