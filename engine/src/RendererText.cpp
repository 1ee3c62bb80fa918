// Labels of the renderer: text rasterised at the size it lands on screen, then drawn as one quad.
#include <algorithm>
#include <cmath>

#include "Renderer.h"

namespace engine {

void Renderer::drawText(const TextDraw& draw) {
    ++drawCount_;
    if (noting_) return;
    if (draw.text.empty() || draw.color.a <= 0 || draw.fontSize <= 0) return;
    const Affine2D m = pass_ * draw.transform;
    // Pixels per local unit along the label: the glyphs are made at that size, so the texture
    // lands about one texel per pixel.
    const float k = std::sqrt(std::abs(m.a * m.d - m.b * m.c));
    if (!(k > 0) || !std::isfinite(k)) return;  // collapsed, or a broken transform
    TextRequest q;
    q.text = draw.text;
    q.pixelSize = std::max(1, static_cast<int>(std::lround(draw.fontSize * k)));
    q.bold = draw.bold;
    q.r = toByte(draw.color.r), q.g = toByte(draw.color.g), q.b = toByte(draw.color.b);
    if (draw.outline > 0) {
        q.outline = std::max(1, static_cast<int>(std::lround(draw.outline * k)));
        q.outlineRgba[0] = toByte(draw.outlineColor.r), q.outlineRgba[1] = toByte(draw.outlineColor.g);
        q.outlineRgba[2] = toByte(draw.outlineColor.b), q.outlineRgba[3] = toByte(draw.outlineColor.a);
    }
    q.wrapWidth = draw.wrap ? std::max(1, static_cast<int>(std::floor(draw.rect.width * k + 0.01f))) : 0;
    int column = 1, row = 1;  // 0 left/top, 1 centre, 2 right/bottom
    switch (draw.align) {
        case TextAlign::TopLeft:
            column = 0, row = 0;
            break;
        case TextAlign::Top:
            row = 0;
            break;
        case TextAlign::TopRight:
            column = 2, row = 0;
            break;
        case TextAlign::Left:
            column = 0;
            break;
        case TextAlign::Center:
            break;
        case TextAlign::Right:
            column = 2;
            break;
        case TextAlign::BottomLeft:
            column = 0, row = 2;
            break;
        case TextAlign::Bottom:
            row = 2;
            break;
        case TextAlign::BottomRight:
            column = 2, row = 2;
            break;
    }
    q.align = column;
    const TextImage* image = fonts_.render(q);
    if (!image) return;

    // The glyphs' main line box (not the outline around it, nor what a fallback face adds above
    // and below) lines up with the box.
    const float o = q.outline / k, below = image->extraBottom / k;
    const float w = image->width / k, h = image->height / k;
    const float innerW = w - 2 * o, innerH = h - 2 * o - (image->extraTop + image->extraBottom) / k;
    const Rect& r = draw.rect;
    const float x = r.x + (r.width - innerW) * column * 0.5f - o;
    const float y = r.y + (r.height - innerH) * (2 - row) * 0.5f - o - below;
    const SDL_FRect src{0, 0, static_cast<float>(image->width), static_cast<float>(image->height)};
    drawQuad(image->texture, src, image->width, image->height, {x, y, w, h}, m, {1, 1, 1, draw.color.a});
}

}  // namespace engine
