// Graphic: what Image and Text share: a colour, a tint that buttons drive, and whether the
// event system's pointer ray stops on it (raycastTarget). Draws through the node's
// RectTransform (a node without one draws nothing and is never hit). No lifecycle steps.
#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Render.h"

namespace engine::ui {

class RectTransform;

class Graphic : public Component, public Drawable {
public:
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    float alpha() const { return color_.a; }
    void setAlpha(float a) { color_.a = a; }

    // A second colour multiplied in, owned by a Button (disabled or pressed look), so the
    // template's own colour survives the button's state changes.
    Color tint() const { return tint_; }
    void setTint(Color c) { tint_ = c; }
    Color effectiveColor() const {
        return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
    }

    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on) { raycastTarget_ = on; }

    RectTransform* rectTransform() const;

protected:
    explicit Graphic(bool raycastTarget) : raycastTarget_(raycastTarget) {}
    Color color_{};
    Color tint_{};
    bool raycastTarget_;
};

}  // namespace engine::ui
