/*
 * Draws one picture centred on its node, sized by its own fields or by the picture, and exposes
 * those fields by name so that templates can set them.
 */
#include "engine/SpriteRenderer.h"

#include "RendererTextures.h"
#include "engine/ComponentFactory.h"
#include "engine/Node.h"

namespace engine {

Vec2 SpriteRenderer::drawSize() const {
    Vec2 s = size;
    // Each axis falls back on its own, without keeping proportions: size {50, 0} with a 20 x 30
    // picture gives 50 x 30. Without a sprite, a zero axis stays 0.
    if (s.x == 0 || s.y == 0) {
        int w = 0, h = 0;
        if (!sprite.empty()) pictureSize(sprite, w, h);
        if (s.x == 0) s.x = static_cast<float>(w);
        if (s.y == 0) s.y = static_cast<float>(h);
    }
    return s;
}

void SpriteRenderer::draw(RenderContext& context) const {
    if (sprite.empty() || !node()) return;
    const Vec2 s = drawSize();
    SpriteDraw d;
    d.sprite = sprite;
    // Flips mirror about the node's own axes: a negative local scale in front of the node's.
    const Affine2D flip{flipX ? -1.0f : 1.0f, 0, 0, flipY ? -1.0f : 1.0f, 0, 0};
    d.transform = node()->localToWorld() * flip;
    // The rectangle is centred on the origin, so a flip mirrors the picture in place instead of
    // moving it to the other side of the node.
    d.rect = {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
    d.color = color;
    context.drawSprite(d);
}

void SpriteRenderer::registerType() {
    ComponentFactory::registerType<SpriteRenderer>("SpriteRenderer");
}

void SpriteRenderer::describe(ClassInfo<SpriteRenderer>& c) {
    c.property("sprite", &SpriteRenderer::sprite);
    c.property("color", &SpriteRenderer::color);
    c.property("size", &SpriteRenderer::size);
    c.property("flipX", &SpriteRenderer::flipX);
    c.property("flipY", &SpriteRenderer::flipY);
}

}  // namespace engine
