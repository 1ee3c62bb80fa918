/*
 * Draws a UI rectangle as a sprite or, when no sprite is named, as a plain coloured quad. draw()
 * combines the stored settings with the rectangle and the node's world transform and hands a
 * single draw record to the context. The picture's pixel size plays no part in drawing; it serves
 * setNativeSize(), which resizes the rectangle to match.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <vector>

#include "engine/ClassInfo.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Image::describe(ClassInfo<Image>& c) {
    c.property("sprite", &Image::setSprite)
        .property("color", &Image::setColor)
        .property("raycastTarget", &Image::setRaycastTarget)
        .property("fillMethod", &Image::setFillMethod)
        .property("fillAmount", &Image::setFillAmount)
        .property("fillOrigin", &Image::setFillOrigin)
        .property("fillClockwise", &Image::setFillClockwise)
        .property("grey", &Image::setGrey)
        .property("border", &Image::setBorderList)
        .property("nativeSize", &Image::setNativeSizeFlag);
}

void Image::setBorderList(const std::vector<float>& lbrt) {
    if (lbrt.size() != 4) {
        log::warn("ui", "image " + sprite_ + ": a border takes 4 numbers (left, bottom, right, top)");
        return;
    }
    // The order differs from the grid layout's padding, which is left, right, top, bottom.
    setBorder(lbrt[0], lbrt[1], lbrt[2], lbrt[3]);
}

void Image::setFillAmount(float amount) {
    // Limited here because draw() passes the amount on unchecked; 1.3 is stored as 1.
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void Image::setBorder(float left, float bottom, float right, float top) {
    border_[0] = left;
    border_[1] = bottom;
    border_[2] = right;
    border_[3] = top;
}

Vec2 Image::nativeSize() const {
    if (sprite_.empty()) return {};
    const SpritePtr s = Resources::sprite(sprite_);  // a missing picture is logged there, once
    return s ? Vec2{float(s->width), float(s->height)} : Vec2{};
}

void Image::setNativeSize() {
    RectTransform* rt = rectTransform();
    const Vec2 size = nativeSize();
    // A zero size means no sprite or one that did not load, and the rectangle then keeps its size.
    if (!rt || (size.x <= 0 && size.y <= 0)) return;
    // Joining the anchors removes the parent's share of the size, so a 64 by 32 picture gives
    // exactly a 64 by 32 rectangle.
    rt->setAnchorMax(rt->anchorMin());
    rt->setSizeDelta(size);
}

void Image::draw(RenderContext& context) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const Color c = effectiveColor();
    if (c.a <= 0) return;
    const Rect r = rt->rect();
    if (r.width <= 0 || r.height <= 0) return;
    const Affine2D& m = node()->localToWorld();
    if (sprite_.empty()) {
        // No picture: a plain coloured quad (panels, dimming backdrops, touch areas).
        static thread_local std::vector<Vertex> quad(4);
        // Two triangles sharing the diagonal from corner 0 (lower left) to corner 2 (upper right).
        static const std::vector<int> indices{0, 1, 2, 0, 2, 3};
        quad[0] = {{r.x, r.y}, c, {0, 1}};
        quad[1] = {{r.x, r.y + r.height}, c, {0, 0}};
        quad[2] = {{r.x + r.width, r.y + r.height}, c, {1, 0}};
        quad[3] = {{r.x + r.width, r.y}, c, {1, 1}};
        GeometryDraw g;
        g.transform = m;
        // Only a pointer is handed over. The next plain image drawn on this thread overwrites the
        // same four vertices, so they must be used or copied before then.
        g.vertices = &quad;
        g.indices = &indices;
        g.grey = grey_;
        context.drawGeometry(g);
        return;
    }
    SpriteDraw d;
    d.sprite = sprite_;
    d.transform = m;
    d.rect = r;
    d.color = c;
    d.grey = grey_;
    d.fill = fillMethod_;
    d.fillAmount = fillAmount_;
    d.fillOrigin = fillOrigin_;
    d.fillClockwise = fillClockwise_;
    std::copy(std::begin(border_), std::end(border_), std::begin(d.border));
    context.drawSprite(d);
}

}  // namespace engine::ui
