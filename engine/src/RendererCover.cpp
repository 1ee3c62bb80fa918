// Covers of the renderer: where a sprite surely lays opaque pixels, and which sprites lie wholly
// under such pixels drawn after them.
#include <algorithm>
#include <cmath>

#include "Renderer.h"

namespace engine {
namespace {

constexpr float kEpsilon = 1e-4f;

// A picture coordinate (pixels from its left or top edge) onto the draw's rectangle along one
// axis, nine-slice borders (picture pixels, shrunk as the renderer shrinks them) included.
float alongSlices(float p, float size, float start, float length, float before, float after) {
    const float shrink =
        before + after > std::abs(length) && before + after > 0 ? std::abs(length) / (before + after) : 1;
    const float dir = length < 0 ? -1.0f : 1.0f;
    if (before + after <= 0) return start + p / size * length;
    if (p <= before) return start + dir * p * shrink;
    if (p >= size - after) return start + length - dir * (size - p) * shrink;
    const float inner = std::abs(length) - (before + after) * shrink;
    return start + dir * (before * shrink + (p - before) / (size - before - after) * inner);
}

bool axisAligned(const Affine2D& m) {
    return std::abs(m.b) < kEpsilon && std::abs(m.c) < kEpsilon;
}

SDL_Rect pixelBounds(const Vec2* points, int n) {
    float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
    for (int i = 1; i < n; ++i) {
        x0 = std::min(x0, points[i].x), x1 = std::max(x1, points[i].x);
        y0 = std::min(y0, points[i].y), y1 = std::max(y1, points[i].y);
    }
    const int left = static_cast<int>(std::floor(x0)), top = static_cast<int>(std::floor(y0));
    return {left, top, static_cast<int>(std::ceil(x1)) - left, static_cast<int>(std::ceil(y1)) - top};
}

}  // namespace

void Renderer::noteCovers(int index, const TextureEntry& tex, const SpriteDraw& draw, const Affine2D& m) {
    // Only a whole, unturned picture at full alpha lays its opaque pixels unchanged.
    if (draw.color.a < 1 || tex.live || !axisAligned(m)) return;
    if (draw.fill != FillMethod::None && draw.fillAmount < 1) return;
    const Rect& r = draw.rect;
    const float w = static_cast<float>(tex.width), h = static_cast<float>(tex.height);
    for (const SDL_Rect& core : tex.cores) {
        if (core.w <= 0 || core.h <= 0) continue;
        // Picture rows run top down, the rectangle's y up from its bottom.
        const float x0 = alongSlices(core.x, w, r.x, r.width, draw.border[0], draw.border[2]);
        const float x1 = alongSlices(core.x + core.w, w, r.x, r.width, draw.border[0], draw.border[2]);
        const float y0 = alongSlices(core.y, h, r.y + r.height, -r.height, draw.border[3], draw.border[1]);
        const float y1 =
            alongSlices(core.y + core.h, h, r.y + r.height, -r.height, draw.border[3], draw.border[1]);
        const Vec2 a = m.apply({x0, y0}), b = m.apply({x1, y1});
        // Linear filtering blends the core's edge texels with their neighbours: a pixel in from
        // the edge is surely opaque.
        SDL_Rect area{static_cast<int>(std::ceil(std::min(a.x, b.x))) + 1,
                      static_cast<int>(std::ceil(std::min(a.y, b.y))) + 1, 0, 0};
        area.w = static_cast<int>(std::floor(std::max(a.x, b.x))) - 1 - area.x;
        area.h = static_cast<int>(std::floor(std::max(a.y, b.y))) - 1 - area.y;
        if (!clips_.empty() && !SDL_IntersectRect(&area, &clips_.back(), &area)) continue;
        if (area.w > 0 && area.h > 0) covers_.push_back({index, area});
    }
}

bool Renderer::hiddenLater(int index, const TextureEntry& tex, const SpriteDraw& draw,
                           const Affine2D& m) const {
    if (covers_.empty() || covers_.back().draw <= index) return false;
    const Rect& r = draw.rect;
    const Vec2 corners[4] = {m.apply({r.x, r.y}), m.apply({r.x + r.width, r.y}),
                             m.apply({r.x, r.y + r.height}), m.apply({r.x + r.width, r.y + r.height})};
    SDL_Rect bounds = pixelBounds(corners, 4);
    const bool sliced = draw.border[0] > 0 || draw.border[1] > 0 || draw.border[2] > 0 || draw.border[3] > 0;
    if (!axisAligned(m) && !sliced && tex.reach > 0 && tex.width > 0 && tex.height > 0) {
        // A turning picture touches no more than the circle its pixels reach.
        const float sx = std::sqrt(m.a * m.a + m.b * m.b) * std::abs(r.width) / tex.width;
        const float sy = std::sqrt(m.c * m.c + m.d * m.d) * std::abs(r.height) / tex.height;
        const float reach = tex.reach * std::max(sx, sy) + 1;
        const Vec2 c = m.apply({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
        const Vec2 circle[2] = {{c.x - reach, c.y - reach}, {c.x + reach, c.y + reach}};
        const SDL_Rect round = pixelBounds(circle, 2);
        SDL_IntersectRect(&bounds, &round, &bounds);
    }
    for (const Cover& cover : covers_) {
        if (cover.draw <= index) continue;
        const SDL_Rect& a = cover.area;
        if (bounds.x >= a.x && bounds.y >= a.y && bounds.x + bounds.w <= a.x + a.w &&
            bounds.y + bounds.h <= a.y + a.h)
            return true;
    }
    return false;
}

int Renderer::exposedParts(const SDL_Rect& dst, SDL_Rect parts[4]) const {
    parts[0] = dst;
    // Cutting a draw in bands costs SDL a call per band: worth it for a large share of the frame.
    if (drawing_ < 0 || covers_.empty() || covers_.back().draw <= drawing_ ||
        8 * static_cast<long>(dst.w) * dst.h < static_cast<long>(width_) * height_)
        return 1;
    SDL_Rect best{0, 0, 0, 0};
    for (const Cover& cover : covers_) {
        SDL_Rect in;
        if (cover.draw <= drawing_ || !SDL_IntersectRect(&cover.area, &dst, &in)) continue;
        if (static_cast<long>(in.w) * in.h > static_cast<long>(best.w) * best.h) best = in;
    }
    if (4 * static_cast<long>(best.w) * best.h < static_cast<long>(dst.w) * dst.h) return 1;
    const SDL_Rect bands[4] = {{dst.x, dst.y, dst.w, best.y - dst.y},
                               {dst.x, best.y + best.h, dst.w, dst.y + dst.h - best.y - best.h},
                               {dst.x, best.y, best.x - dst.x, best.h},
                               {best.x + best.w, best.y, dst.x + dst.w - best.x - best.w, best.h}};
    int n = 0;
    for (const SDL_Rect& band : bands)
        if (band.w > 0 && band.h > 0) parts[n++] = band;
    return n;
}

}  // namespace engine
