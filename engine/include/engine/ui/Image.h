// Image: a sprite drawn over the node's rectangle.
// Settings: sprite (resource path, "" draws a plain colour), colour, fill (method, amount 0..1,
// origin, direction) for bars and radial timers, the grey material, nine-slice borders in
// picture pixels. setNativeSize() sizes the rectangle to the picture's pixel size (one canvas
// unit per pixel). Needs a RectTransform on its node; no lifecycle steps.
#pragma once
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine {
template <class T>
class ClassInfo;
}

namespace engine::ui {

class Image : public Graphic {
public:
    Image() : Graphic(true) {}
    explicit Image(std::string sprite) : Graphic(true), sprite_(std::move(sprite)) {}

    const std::string& sprite() const { return sprite_; }
    void setSprite(std::string path) { sprite_ = std::move(path); }

    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod m) { fillMethod_ = m; }
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);  // clamped to 0..1
    int fillOrigin() const { return fillOrigin_; }
    void setFillOrigin(int origin) { fillOrigin_ = origin; }
    bool fillClockwise() const { return fillClockwise_; }
    void setFillClockwise(bool cw) { fillClockwise_ = cw; }

    bool grey() const { return grey_; }
    void setGrey(bool grey) { grey_ = grey; }

    // Left, bottom, right, top in picture pixels; all zero stretches the picture.
    const float* border() const { return border_; }
    void setBorder(float left, float bottom, float right, float top);
    void setBorderList(const std::vector<float>& lbrt);  // [left, bottom, right, top]

    // The picture's pixel size; (0, 0) when the sprite is empty or cannot be read.
    Vec2 nativeSize() const;
    // Pins the anchors together (at anchorMin) and makes the rectangle the picture's size.
    void setNativeSize();
    // Template switch: size the rectangle to the picture once the sprite is set.
    void setNativeSizeFlag(bool on) {
        if (on) setNativeSize();
    }

    void draw(RenderContext& context) const override;
    std::unique_ptr<Component> clone() const override { return std::make_unique<Image>(*this); }
    std::string_view typeName() const override { return "Image"; }
    // Template properties and parts (read by the component factory).
    static void describe(ClassInfo<Image>& c);

private:
    std::string sprite_;
    FillMethod fillMethod_ = FillMethod::None;
    float fillAmount_ = 1;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    bool grey_ = false;
    float border_[4] = {0, 0, 0, 0};
};

}  // namespace engine::ui
