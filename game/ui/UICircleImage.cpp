/*
 * Builds a disc or ring mesh on demand and hands it to the renderer. Reading the vertices first
 * refreshes the cached rectangle and UV mapping, then compares colour, sprite and settings with
 * those of the last build, and rebuilds only on a difference. The index list and the draw call go
 * through that same check, so both lists always come from one build.
 */
#include "ui/UICircleImage.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"
#include "engine/ui/RectTransform.h"

namespace game {

void UICircleImage::describe(engine::ClassInfo<UICircleImage>& c) {
    c.base<engine::ui::Image>();
    c.property("FillPercent", &UICircleImage::FillPercent);
    c.property("Fill", &UICircleImage::Fill);
    c.property("Thickness", &UICircleImage::Thickness);
    c.property("Segements", &UICircleImage::Segements);
}

void UICircleImage::awake() {
    refreshCache();
}

// Step 1 and 2 of a rebuild: the rectangle, the ring width it allows, the UV mapping.
void UICircleImage::refreshCache() const {
    auto* rt = rectTransform();
    const engine::Rect r = rt ? rt->rect() : engine::Rect{};
    auto* self = const_cast<UICircleImage*>(this);
    const bool resized =
        r.width != _rect.width || r.height != _rect.height || r.x != _rect.x || r.y != _rect.y;
    self->_rect = r;
    // The ring can be no wider than half the rectangle's width: with width 6, a Thickness of 5
    // becomes 3.
    self->Thickness = std::clamp(Thickness, 0.0f, std::max(0.0f, r.width * 0.5f));
    if (resized) m_dirty = true;
    // The whole picture is the sprite's outer UV rectangle; no sprite maps everything to 0.
    const bool hasSprite = !sprite().empty();
    const float uMin = 0, vMin = 0, uMax = hasSprite ? 1.0f : 0.0f, vMax = hasSprite ? 1.0f : 0.0f;
    self->_uvMinX = uMin;
    self->_uvMinY = vMin;
    // UV units per local unit: width 100 gives 0.01, so a point 25 from the left edge gets u =
    // 0.25. A zero side gets scale 0 instead of a division by zero.
    self->_uvScaleX = r.width != 0 ? (uMax - uMin) / r.width : 0;
    self->_uvScaleY = r.height != 0 ? (vMax - vMin) / r.height : 0;
    self->_rectXMin = r.x;
    self->_rectXMax = r.x + r.width;
    self->_rectYMin = r.y;
    self->_rectYMax = r.y + r.height;
}

void UICircleImage::rebuild() const {
    m_vertices.clear();
    m_indices.clear();
    const int segs = std::max(1, Segements);
    // Number of rim points, rounded up: FillPercent 0.5 of 50 segments gives 25. Zero leaves the
    // mesh empty, as both lists are already cleared.
    const int n = static_cast<int>(std::ceil(FillPercent * static_cast<float>(segs)));
    if (n <= 0) return;
    const float w = _rect.width, h = _rect.height;
    const float r = 0.5f * std::min(w, h);
    auto* rt = rectTransform();
    // Without a RectTransform the pivot counts as the middle, which puts the centre at the origin.
    // With pivot (0, 0) a 100 by 60 rectangle has its centre at (50, 30) and radius 30.
    const engine::Vec2 pivot = rt ? rt->pivot() : engine::Vec2{CenterPivot, CenterPivot};
    // The rectangle's local space has the pivot at the origin, so the centre sits here.
    const engine::Vec2 c{(CenterPivot - pivot.x) * w, (CenterPivot - pivot.y) * h};
    const float stepAngle = 2 * engine::kPi / static_cast<float>(segs);
    const engine::Color col = effectiveColor();
    auto vertex = [&](engine::Vec2 p) {
        // Clamped before the UV is computed, so rounding at the rim cannot sample outside the
        // mapped range.
        p.x = std::clamp(p.x, _rectXMin, _rectXMax);
        p.y = std::clamp(p.y, _rectYMin, _rectYMax);
        m_vertices.push_back(engine::Vertex{
            p, col, {_uvMinX + _uvScaleX * (p.x - _rectXMin), _uvMinY + _uvScaleY * (p.y - _rectYMin)}});
    };
    auto tri = [&](int a, int b, int d) {
        m_indices.push_back(a);
        m_indices.push_back(b);
        m_indices.push_back(d);
    };
    const bool whole = FillPercent == 1.0f;
    if (Fill) {
        vertex(c);
        for (int i = 0; i < n; ++i) {
            const float a = stepAngle * static_cast<float>(i);
            vertex({c.x + r * std::cos(a), c.y + r * std::sin(a)});
        }
        // Vertex 0 is the centre and the rim starts at 1. A full disc of 4 segments gives (1, 0,
        // 2), (2, 0, 3), (3, 0, 4), and the closing triangle (4, 0, 1).
        for (int k = 1; k <= n - 1; ++k) tri(k, 0, k + 1);
        if (whole) tri(n, 0, 1);
    } else {
        const float inner = r - Thickness;
        for (int i = 0; i < n; ++i) {
            const float a = stepAngle * static_cast<float>(i);
            vertex({c.x + inner * std::cos(a), c.y + inner * std::sin(a)});
            vertex({c.x + r * std::cos(a), c.y + r * std::sin(a)});
        }
        // Point i owns inner vertex 2i and outer vertex 2i + 1, and each pass joins two
        // neighbouring pairs with two triangles. The last pass, j = 2n - 4, reaches vertex 2n - 1,
        // the final one; with n = 1 the loop does not run.
        for (int j = 0; j <= 2 * n - 4; j += 2) {
            tri(j + 1, j, j + 3);
            tri(j, j + 2, j + 3);
        }
        if (whole) {
            tri(2 * n - 1, 2 * n - 2, 1);
            tri(2 * n - 2, 0, 1);
        }
    }
}

// The refresh must come first because it may clamp Thickness, and the value compared and
// remembered below is the clamped one.
const std::vector<engine::Vertex>& UICircleImage::vertices() const {
    refreshCache();
    const engine::Color col = effectiveColor();
    if (!(col == m_color) || m_sprite != sprite() || m_setFill != FillPercent ||
        m_setThickness != Thickness || m_setDisc != Fill || m_setSegs != Segements)
        m_dirty = true;
    if (m_dirty) {
        rebuild();
        m_dirty = false;
        m_color = col;
        m_sprite = sprite();
        m_setFill = FillPercent;
        m_setThickness = Thickness;
        m_setDisc = Fill;
        m_setSegs = Segements;
    }
    return m_vertices;
}

const std::vector<int>& UICircleImage::indices() const {
    vertices();
    return m_indices;
}

void UICircleImage::draw(engine::RenderContext& context) const {
    if (!node()) return;
    engine::GeometryDraw d;
    // This call may rebuild both lists, so it has to run before the indices are drawn.
    d.vertices = &vertices();
    d.indices = &m_indices;
    d.sprite = sprite();
    d.transform = node()->localToWorld();
    d.grey = grey();
    context.drawGeometry(d);
}

}  // namespace game
