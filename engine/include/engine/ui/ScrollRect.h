// ScrollRect: a scroll view. A viewport (a RectTransform, the scroll view's own unless set)
// shows part of a larger content RectTransform (a child of the viewport); dragging moves the
// content on the enabled axes, with inertia after release, and elastic (or clamped) ends that
// pull the content back so it covers the viewport. The wheel moves it by scrollSensitivity per
// step and fires `scrolled`. onValueChanged carries the normalized position (0..1 per axis:
// 0 = left / bottom, 1 = right / top) whenever the content moved.
// Drawing: the viewport clip covers the scroll view's children (pushed in draw(), popped after
// them). Uses update (unscaled time, so a paused game still scrolls).
#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Render.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace engine {
template <class T>
class ClassInfo;
}

namespace engine::ui {

class ScrollRect : public Cloneable<ScrollRect>, public Drawable, public DragHandler, public ScrollHandler {
public:
    enum class Movement { Unrestricted, Elastic, Clamped };
    friend std::span<const EnumName> enumNames(Movement) {  // their names in templates
        static constexpr EnumName kNames[] = {{"Unrestricted", 0}, {"Elastic", 1}, {"Clamped", 2}};
        return kNames;
    }

    bool horizontal = false;
    bool vertical = true;
    Movement movement = Movement::Elastic;
    float elasticity = 0.1f;  // seconds to settle back
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    float scrollSensitivity = 60;     // canvas units per wheel step

    UiEvent<Vec2> onValueChanged;
    UiEvent<const PointerEvent&> scrolled;  // every wheel event it receives

    RectTransform* content() const;
    void setContent(RectTransform* content);
    RectTransform* viewport() const;  // own RectTransform when none set
    void setViewport(RectTransform* viewport);

    Vec2 velocity() const { return velocity_; }
    void stopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }

    Vec2 normalizedPosition() const;
    void setNormalizedPosition(Vec2 position);
    void setHorizontalNormalizedPosition(float value) { setNormalizedAxis(0, value); }
    void setVerticalNormalizedPosition(float value) { setNormalizedAxis(1, value); }

    // Advances inertia and the elastic ends by dt seconds (update() does it every frame).
    void step(float dt);

    void update(float) override;
    void onBeginDrag(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onEndDrag(const PointerEvent& e) override;
    void onScroll(const PointerEvent& e) override;  // the wheel
    void draw(RenderContext& context) const override;
    void drawAfterChildren(RenderContext& context) const override;
    void remapReferences(const CloneMap& map) override;
    std::string_view typeName() const override { return "ScrollRect"; }
    // Template properties and parts (read by the component factory).
    static void describe(ClassInfo<ScrollRect>& c);

private:
    struct Bounds {
        Vec2 min, max;
        Vec2 size() const { return max - min; }
        bool operator==(const Bounds&) const = default;
    };
    Bounds viewBounds() const;
    Bounds contentBounds() const;      // in the viewport's space, at least as big as the viewport
    Vec2 offsetFor(Vec2 delta) const;  // how far the content at +delta sits past its ends
    Vec2 pointerInViewport(Vec2 design) const;
    void setContentPosition(Vec2 position);
    void setNormalizedAxis(int axis, float value);
    void notifyIfMoved();

    Handle<RectTransform> content_;
    Handle<RectTransform> viewport_;
    Vec2 velocity_{};
    bool dragging_ = false;
    bool wheelMoved_ = false;  // the last move came from the wheel: settle more slowly
    Vec2 pointerStart_{};
    Vec2 contentStart_{};
    Vec2 prevPosition_{};
    Bounds prevView_{}, prevContent_{};
    mutable bool clipPushed_ = false;
};

}  // namespace engine::ui
