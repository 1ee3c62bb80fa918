// UICircleImage: an image that draws a filled disc or a ring (part of one with FillPercent)
// as its own mesh, mapped onto its sprite. The disc's radius is half the smaller side of the
// rectangle; Segements counts the segments of the full circle. The mesh is rebuilt when the
// rectangle's size, the colour, the sprite or a setting changed (SetVerticesDirty()).
// Needs a RectTransform on its node; no lifecycle steps beyond awake (first cache).
#pragma once
#include <vector>

#include "engine/ClassInfo.h"
#include "engine/Render.h"
#include "engine/ui/Image.h"

namespace game {

class UICircleImage : public engine::ui::Image {
public:
    static constexpr float CenterPivot = 0.5f;

    float FillPercent = 1;
    bool Fill = true;
    float Thickness = 5;
    int Segements = 50;

    // Cached for a rebuild.
    engine::Rect _rect{};
    float _uvMinX = 0, _uvMinY = 0, _uvScaleX = 0, _uvScaleY = 0;
    float _rectXMin = 0, _rectXMax = 0, _rectYMin = 0, _rectYMax = 0;

    void SetVerticesDirty() { m_dirty = true; }
    // Brings the mesh up to date with the rectangle and settings; answers it.
    const std::vector<engine::Vertex>& vertices() const;
    const std::vector<int>& indices() const;

    void awake() override;
    void draw(engine::RenderContext& context) const override;
    std::unique_ptr<engine::Component> clone() const override {
        return std::make_unique<UICircleImage>(*this);
    }
    std::string_view typeName() const override { return "UICircleImage"; }

    static void describe(engine::ClassInfo<UICircleImage>& c);

private:
    void refreshCache() const;
    void rebuild() const;

    mutable bool m_dirty = true;
    mutable engine::Color m_color{};
    mutable std::string m_sprite;
    mutable float m_setFill = -1, m_setThickness = -1;
    mutable bool m_setDisc = true;
    mutable int m_setSegs = -1;
    mutable std::vector<engine::Vertex> m_vertices;
    mutable std::vector<int> m_indices;
};

}  // namespace game
