// Sprites and meshes of the renderer: the quad path, fills, nine-slice and custom geometry.
#include <algorithm>
#include <cmath>

#include "Renderer.h"
#include "engine/Log.h"

namespace engine {
namespace {

constexpr float kEpsilon = 1e-4f;

SDL_Color sdlColor(Color c) {
    return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
}

SDL_FRect boundsOf(const SDL_Vertex* v, size_t n) {
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    for (size_t i = 1; i < n; ++i) {
        x0 = std::min(x0, v[i].position.x), x1 = std::max(x1, v[i].position.x);
        y0 = std::min(y0, v[i].position.y), y1 = std::max(y1, v[i].position.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Whether a quad with these corners (pixels) may go to SDL: finite, covering some area, and at
// most a few outputs wide and tall. Only a broken transform or picture size goes beyond that,
// and SDL's software renderer would make a scratch picture of that size to draw it.
bool drawable(Vec2 tl, Vec2 tr, Vec2 bl, Vec2 br, int outW, int outH) {
    constexpr float kMaxOutputs = 4;
    const float area = std::abs((tr.x - tl.x) * (bl.y - tl.y) - (tr.y - tl.y) * (bl.x - tl.x));
    if (!(area > 0)) return false;  // NaN as well
    const float spanX = std::max({tl.x, tr.x, bl.x, br.x}) - std::min({tl.x, tr.x, bl.x, br.x});
    const float spanY = std::max({tl.y, tr.y, bl.y, br.y}) - std::min({tl.y, tr.y, bl.y, br.y});
    const float limit = kMaxOutputs * static_cast<float>(std::max({outW, outH, 1}));
    return spanX <= limit && spanY <= limit;  // false for infinities and NaN
}

// The point where a ray from the square's centre at `degrees` (0 = right, counter-clockwise)
// leaves the unit square.
Vec2 squareEdge(float degrees) {
    const float r = degrees * kDegToRad, c = std::cos(r), s = std::sin(r);
    const float t = 0.5f / std::max(std::abs(c), std::abs(s));
    return {0.5f + c * t, 0.5f + s * t};
}

}  // namespace

void Renderer::drawQuad(SDL_Texture* texture, const SDL_FRect& src, int texW, int texH, const Rect& local,
                        const Affine2D& m, Color color, bool still) {
    if (!texture || color.a <= 0 || local.width == 0 || local.height == 0 || src.w <= 0 || src.h <= 0) return;
    const Vec2 tl = m.apply({local.x, local.y + local.height});
    const Vec2 tr = m.apply({local.x + local.width, local.y + local.height});
    const Vec2 bl = m.apply({local.x, local.y});
    const Vec2 br = m.apply({local.x + local.width, local.y});
    if (!drawable(tl, tr, bl, br, width_, height_)) return;
    const SDL_Color c = sdlColor(color);
    const bool axisAligned = std::abs(m.b) < kEpsilon && std::abs(m.c) < kEpsilon;

    if (axisAligned) {
        // Axis aligned (the common case for UI): a plain copy, flipped when mirrored.
        // Edges snap to whole pixels so that the pieces of a nine-slice meet without seams and
        // an unscaled picture takes SDL's plain blit.
        const float x0 = std::round(std::min(tl.x, br.x)), x1 = std::round(std::max(tl.x, br.x));
        const float y0 = std::round(std::min(tl.y, br.y)), y1 = std::round(std::max(tl.y, br.y));
        if (x1 <= x0 || y1 <= y0) return;
        SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
        if (offScreen(dst)) return;
        const int flip = (tl.x > br.x ? SDL_FLIP_HORIZONTAL : 0) | (tl.y > br.y ? SDL_FLIP_VERTICAL : 0);
        SDL_Rect s{static_cast<int>(std::lround(src.x)), static_cast<int>(std::lround(src.y)),
                   std::max(1, static_cast<int>(std::lround(src.w))),
                   std::max(1, static_cast<int>(std::lround(src.h)))};
        const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
        // A scaled picture over a large share of the frame (a background) comes from a copy
        // resampled to its size once; small ones are not worth a copy's memory.
        if (still && (w != s.w || h != s.h) && 8 * w * h >= width_ * height_ && w <= 2 * width_ &&
            h <= 2 * height_)
            if (SDL_Texture* copy = resampled_.find(texture, s, w, h)) {
                texture = copy;
                s = {0, 0, w, h};
            }
        // SDL's software renderer scales a blended picture into a scratch surface on every draw
        // (the slots of a grid): a small one comes from a copy at its size too. Not a clipped one:
        // SDL scales only its visible part, on a grid of its own.
        const SDL_Rect frame = clips_.empty() ? SDL_Rect{0, 0, width_, height_} : clips_.back();
        const bool whole = dst.x >= frame.x && dst.y >= frame.y && dst.x + dst.w <= frame.x + frame.w &&
                           dst.y + dst.h <= frame.y + frame.h;
        if (software_ && still && whole && (w != s.w || h != s.h))
            if (SDL_Texture* copy = sized_.find(texture, s, w, h, {255, 255, 255, 255})) {
                texture = copy;
                s = {0, 0, w, h};
            }
        // Blending an opaque picture at full alpha gives its own pixels: without it the
        // rasteriser need not read the pixels below.
        const bool opaque = isOpaque(texture) && c.a == 255;
        if (isOpaque(texture))
            SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        setFilter(texture, w == s.w && h == s.h ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        settleClear(coversFrame(dst, opaque));
        if (flip) {
            SDL_RenderCopyExF(sdl_, texture, &s, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
        } else if (w == s.w && h == s.h) {
            // A 1:1 copy gives the same pixels in parts: what a later opaque picture covers is
            // left out (a menu's background under a window's panel).
            const SDL_Rect whole{static_cast<int>(x0), static_cast<int>(y0), w, h};
            SDL_Rect parts[4];
            for (int i = 0, n = exposedParts(whole, parts); i < n; ++i) {
                const SDL_Rect& p = parts[i];
                const SDL_Rect from{s.x + p.x - whole.x, s.y + p.y - whole.y, p.w, p.h};
                SDL_RenderCopy(sdl_, texture, &from, &p);
            }
        } else {
            SDL_RenderCopyF(sdl_, texture, &s, &dst);
        }
        return;
    }
    // A rotated copy keeps blending: its corners are clear.
    if (isOpaque(texture)) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);

    const float len0 = std::sqrt(m.a * m.a + m.b * m.b), len1 = std::sqrt(m.c * m.c + m.d * m.d);
    if (std::abs(m.a * m.c + m.b * m.d) < kEpsilon * len0 * len1) {
        // Rotation over an axis scale (a spinning piece): one rotated copy, mirrored when the map
        // keeps the picture's handedness on screen (y flips between local and pixel space).
        const bool mirrored = m.a * m.d - m.b * m.c > 0;
        const double angle = std::atan2(mirrored ? -m.b : m.b, mirrored ? -m.a : m.a) * kRadToDeg;
        const float w = len0 * std::abs(local.width), h = len1 * std::abs(local.height);
        const Vec2 centre = m.apply({local.x + local.width * 0.5f, local.y + local.height * 0.5f});
        const float reach = 0.5f * std::sqrt(w * w + h * h);
        if (offScreen({centre.x - reach, centre.y - reach, 2 * reach, 2 * reach})) return;
        const SDL_FRect dst{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
        SDL_Rect s{static_cast<int>(std::lround(src.x)), static_cast<int>(std::lround(src.y)),
                   std::max(1, static_cast<int>(std::lround(src.w))),
                   std::max(1, static_cast<int>(std::lround(src.h)))};
        int flip = mirrored ? SDL_FLIP_HORIZONTAL : 0;
        if (local.width < 0) flip ^= SDL_FLIP_HORIZONTAL;
        if (local.height < 0) flip ^= SDL_FLIP_VERTICAL;
        SDL_Color tint = c;
        // SDL's software renderer scales to the size it turns at, whole pixels (it drops the
        // fraction), then blends with the tint: from a copy already so, it only turns and blends.
        const int turnW = static_cast<int>(w), turnH = static_cast<int>(h);
        const bool tinted = c.r != 255 || c.g != 255 || c.b != 255 || c.a != 255;
        if (software_ && still && turnW > 0 && turnH > 0 && (tinted || turnW != s.w || turnH != s.h))
            if (SDL_Texture* copy = sized_.find(texture, s, turnW, turnH, c)) {
                texture = copy;
                s = {0, 0, turnW, turnH};
                tint = {255, 255, 255, 255};
            }
        setFilter(texture, SDL_ScaleModeLinear);
        SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture, tint.a);
        settleClear(false);
        SDL_RenderCopyExF(sdl_, texture, &s, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
        return;
    }

    // Sheared: two textured triangles carry any affine map exactly.
    std::vector<SDL_Vertex> v(4);
    const float u0 = src.x / texW, u1 = (src.x + src.w) / texW, v0 = src.y / texH,
                v1 = (src.y + src.h) / texH;
    v[0] = {{tl.x, tl.y}, c, {u0, v0}};
    v[1] = {{tr.x, tr.y}, c, {u1, v0}};
    v[2] = {{br.x, br.y}, c, {u1, v1}};
    v[3] = {{bl.x, bl.y}, c, {u0, v1}};
    if (offScreen(boundsOf(v.data(), v.size()))) return;
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    drawTriangles(texture, v, kQuad, 6);
}

void Renderer::drawTriangles(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                             const int* indices, int indexCount) {
    // Vertex colours carry tint and alpha; the texture's own modulation must stay neutral.
    if (texture) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        if (isOpaque(texture)) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        setFilter(texture, SDL_ScaleModeLinear);
    }
    settleClear(false);
    SDL_RenderGeometry(sdl_, texture, vertices.data(), static_cast<int>(vertices.size()), indices,
                       indexCount);
}

void Renderer::drawPicture(const TextureEntry& tex, const SDL_FRect& src, const Rect& local,
                           const Affine2D& m, Color color) {
    if (tex.uniform) {
        const SDL_Color& u = tex.colour;
        return drawFill(
            local, m,
            {color.r * u.r / 255.0f, color.g * u.g / 255.0f, color.b * u.b / 255.0f, color.a * u.a / 255.0f});
    }
    const bool whole = src.x == 0 && src.y == 0 && src.w == tex.width && src.h == tex.height;
    const bool turned = std::abs(m.b) >= kEpsilon || std::abs(m.c) >= kEpsilon;
    // SDL's software renderer draws polygons unfiltered: there a turned picture stays a quad.
    if (!software_ && turned && whole && tex.outline.size() >= 3) return drawOutlined(tex, local, m, color);
    if (!tex.trimmed) return drawQuad(tex.texture, src, tex.width, tex.height, local, m, color, !tex.live);
    // Only the trimmed area has pixels: the part of `src` inside it, onto the matching part of
    // the local rectangle (what lies outside is clear margin).
    const SDL_Rect& t = tex.trim;
    const float x0 = std::max(src.x, static_cast<float>(t.x)),
                x1 = std::min(src.x + src.w, static_cast<float>(t.x + t.w));
    const float y0 = std::max(src.y, static_cast<float>(t.y)),
                y1 = std::min(src.y + src.h, static_cast<float>(t.y + t.h));
    if (x1 <= x0 || y1 <= y0 || src.w <= 0 || src.h <= 0) return;
    // Texture columns run with local x; rows run top down from the local rectangle's top.
    const float top = local.y + local.height;
    const Rect part{local.x + (x0 - src.x) / src.w * local.width, top - (y1 - src.y) / src.h * local.height,
                    (x1 - x0) / src.w * local.width, (y1 - y0) / src.h * local.height};
    const SDL_FRect trimmedSrc{x0 - t.x, y0 - t.y, x1 - x0, y1 - y0};
    drawQuad(tex.trimmed, trimmedSrc, t.w, t.h, part, m, color, !tex.live);
}

void Renderer::drawOutlined(const TextureEntry& tex, const Rect& local, const Affine2D& m, Color color) {
    if (color.a <= 0 || local.width == 0 || local.height == 0 || tex.width <= 0 || tex.height <= 0) return;
    if (!drawable(m.apply({local.x, local.y + local.height}),
                  m.apply({local.x + local.width, local.y + local.height}), m.apply({local.x, local.y}),
                  m.apply({local.x + local.width, local.y}), width_, height_))
        return;
    SDL_Texture* texture = tex.trimmed ? tex.trimmed : tex.texture;
    const SDL_Rect area = tex.trimmed ? tex.trim : SDL_Rect{0, 0, tex.width, tex.height};
    const SDL_Color c = sdlColor(color);
    std::vector<SDL_Vertex> v;
    v.reserve(tex.outline.size());
    // Picture rows run top down from the local rectangle's top.
    for (const OutlinePoint& p : tex.outline) {
        const Vec2 at = m.apply({local.x + p.x / tex.width * local.width,
                                 local.y + local.height - p.y / tex.height * local.height});
        v.push_back({{at.x, at.y}, c, {(p.x - area.x) / area.w, (p.y - area.y) / area.h}});
    }
    if (offScreen(boundsOf(v.data(), v.size()))) return;
    // Sixteen sides, and at most one more corner for each edge of the picture cutting them.
    constexpr int kMostCorners = 20;
    int fan[3 * kMostCorners];
    int count = 0;
    for (int i = 1; i + 1 < static_cast<int>(v.size()) && count + 3 <= 3 * kMostCorners; ++i) {
        fan[count++] = 0;
        fan[count++] = i;
        fan[count++] = i + 1;
    }
    drawTriangles(texture, v, fan, count);
}

void Renderer::drawFill(const Rect& local, const Affine2D& m, Color color) {
    if (color.a <= 0 || local.width == 0 || local.height == 0) return;
    // A broken transform draws nothing here either, as a picture under it would not.
    if (!drawable(m.apply({local.x, local.y + local.height}),
                  m.apply({local.x + local.width, local.y + local.height}), m.apply({local.x, local.y}),
                  m.apply({local.x + local.width, local.y}), width_, height_))
        return;
    const SDL_Color c = sdlColor(color);
    if (std::abs(m.b) < kEpsilon && std::abs(m.c) < kEpsilon) {
        // On the same whole pixels as a copy of the picture would land.
        const Vec2 p0 = m.apply({local.x, local.y}),
                   p1 = m.apply({local.x + local.width, local.y + local.height});
        const float x0 = std::round(std::min(p0.x, p1.x)), x1 = std::round(std::max(p0.x, p1.x));
        const float y0 = std::round(std::min(p0.y, p1.y)), y1 = std::round(std::max(p0.y, p1.y));
        const SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
        if (dst.w <= 0 || dst.h <= 0 || offScreen(dst)) return;
        settleClear(coversFrame(dst, c.a == 255));
        SDL_SetRenderDrawBlendMode(sdl_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, c.a);
        // Left out where a later opaque picture covers it (a dim under a window's panel).
        SDL_Rect parts[4];
        const int n = exposedParts({static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
                                    static_cast<int>(y1 - y0)},
                                   parts);
        SDL_RenderFillRects(sdl_, parts, n);
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
        return;
    }
    std::vector<SDL_Vertex> v(4);
    const Vec2 corners[4] = {m.apply({local.x, local.y + local.height}),
                             m.apply({local.x + local.width, local.y + local.height}),
                             m.apply({local.x + local.width, local.y}), m.apply({local.x, local.y})};
    for (int i = 0; i < 4; ++i) v[i] = {{corners[i].x, corners[i].y}, c, {0, 0}};
    if (offScreen(boundsOf(v.data(), v.size()))) return;
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    drawTriangles(nullptr, v, kQuad, 6);
}

void Renderer::drawSprite(const SpriteDraw& draw) {
    const int index = drawCount_++;
    if (draw.color.a <= 0 || draw.sprite.empty()) return;
    const TextureEntry& tex = textures_.get(draw.sprite, draw.grey);
    if (tex.empty()) return;
    const Affine2D m = pass_ * draw.transform;
    if (noting_) return noteCovers(index, tex, draw, m);
    if (hiddenLater(index, tex, draw, m)) return;
    drawing_ = index;
    struct Done {
        int& drawing;
        ~Done() { drawing = -1; }
    } done{drawing_};
    const float amount = std::clamp(draw.fillAmount, 0.0f, 1.0f);
    const bool sliced = draw.border[0] > 0 || draw.border[1] > 0 || draw.border[2] > 0 || draw.border[3] > 0;
    if (sliced) return drawSliced(tex, draw, m);
    if (draw.fill != FillMethod::None && amount <= 0) return;
    if (draw.fill == FillMethod::Radial360 && amount < 1) {
        // The fan's coordinates span the whole picture.
        const TextureEntry& whole = textures_.whole(draw.sprite, draw.grey);
        if (whole.texture) drawRadial(whole, draw, m);
        return;
    }

    SDL_FRect src{0, 0, static_cast<float>(tex.width), static_cast<float>(tex.height)};
    Rect local = draw.rect;
    if (draw.fill == FillMethod::Horizontal && amount < 1) {
        const bool fromRight = draw.fillOrigin == 1;
        src.w *= amount;
        if (fromRight) src.x = tex.width - src.w;
        if (fromRight) local.x += local.width * (1 - amount);
        local.width *= amount;
    } else if (draw.fill == FillMethod::Vertical && amount < 1) {
        // Texture rows run top down while local y runs up.
        const bool fromTop = draw.fillOrigin == 1;
        src.h *= amount;
        if (fromTop)
            local.y += local.height * (1 - amount);
        else
            src.y = tex.height - src.h;
        local.height *= amount;
    }
    drawPicture(tex, src, local, m, draw.color);
}

void Renderer::drawRadial(const TextureEntry& tex, const SpriteDraw& draw, const Affine2D& m) {
    // Origins: 0 bottom, 1 right, 2 top, 3 left; clockwise sweeps toward negative angles (y up).
    static const float kStart[4] = {-90, 0, 90, 180};
    const float start = kStart[std::clamp(draw.fillOrigin, 0, 3)];
    const float sweep = 360 * std::clamp(draw.fillAmount, 0.0f, 1.0f) * (draw.fillClockwise ? -1 : 1);
    std::vector<float> angles{start};
    // The square's corners inside the sweep keep the fan on the picture's edge.
    for (int k = -8; k <= 8; ++k) {
        const float corner = 45.0f + 90.0f * k;
        const float rel = (corner - start) / sweep;  // 0..1 when within the sweep
        if (rel > 0 && rel < 1) angles.push_back(corner);
    }
    angles.push_back(start + sweep);
    std::sort(angles.begin() + 1, angles.end() - 1,
              [&](float a, float b) { return (a - start) / sweep < (b - start) / sweep; });

    const SDL_Color c = sdlColor(draw.color);
    const Rect& r = draw.rect;
    auto vertex = [&](Vec2 uv) {
        const Vec2 p = m.apply({r.x + uv.x * r.width, r.y + uv.y * r.height});
        return SDL_Vertex{{p.x, p.y}, c, {uv.x, 1 - uv.y}};
    };
    std::vector<SDL_Vertex> v{vertex({0.5f, 0.5f})};
    std::vector<int> idx;
    for (size_t i = 0; i < angles.size(); ++i) {
        v.push_back(vertex(squareEdge(angles[i])));
        if (i > 0) idx.insert(idx.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
    }
    if (offScreen(boundsOf(v.data(), v.size()))) return;
    drawTriangles(tex.texture, v, idx.data(), static_cast<int>(idx.size()));
}

void Renderer::drawSliced(const TextureEntry& tex, const SpriteDraw& draw, const Affine2D& m) {
    // Borders: left, bottom, right, top in picture pixels, one pixel per local unit; shrunk in
    // proportion when the rectangle is smaller than the two borders together.
    const Rect& r = draw.rect;
    float l = draw.border[0], b = draw.border[1], rt = draw.border[2], t = draw.border[3];
    const float w = std::abs(r.width), h = std::abs(r.height);
    const float sx = l + rt > w && l + rt > 0 ? w / (l + rt) : 1;
    const float sy = b + t > h && b + t > 0 ? h / (b + t) : 1;
    const float xs[4] = {r.x, r.x + l * sx, r.x + r.width - rt * sx, r.x + r.width};
    const float ys[4] = {r.y, r.y + b * sy, r.y + r.height - t * sy, r.y + r.height};
    const float tw = static_cast<float>(tex.width), th = static_cast<float>(tex.height);
    const float us[4] = {0, l, tw - rt, tw};
    const float vs[4] = {th, th - b, t, 0};  // texture rows for ys[] (rows run top down)
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const SDL_FRect src{us[col], vs[row + 1], us[col + 1] - us[col], vs[row] - vs[row + 1]};
            const Rect local{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            if (local.width <= 0 || local.height <= 0) continue;
            drawPicture(tex, src, local, m, draw.color);
        }
}

void Renderer::drawGeometry(const GeometryDraw& draw) {
    ++drawCount_;
    if (noting_) return;
    if (!draw.vertices || draw.vertices->empty()) return;
    SDL_Texture* texture = nullptr;
    if (!draw.sprite.empty()) {
        // Mesh coordinates span the whole picture.
        texture = textures_.whole(draw.sprite, draw.grey).texture;
        if (!texture) return;
    }
    const Affine2D m = pass_ * draw.transform;
    std::vector<SDL_Vertex> v;
    v.reserve(draw.vertices->size());
    for (const Vertex& in : *draw.vertices) {
        const Vec2 p = m.apply(in.position);
        v.push_back({{p.x, p.y}, sdlColor(in.color), {in.uv.x, 1 - in.uv.y}});
    }
    if (offScreen(boundsOf(v.data(), v.size()))) return;
    if (draw.indices) {
        for (int i : *draw.indices)
            if (i < 0 || i >= static_cast<int>(v.size())) {
                log::warn("render", "a mesh index points past its vertices; mesh skipped");
                return;
            }
        drawTriangles(texture, v, draw.indices->data(), static_cast<int>(draw.indices->size()));
    } else {
        drawTriangles(texture, v, nullptr, 0);
    }
}

}  // namespace engine
