/*
 * Animates one dimension of a rectangle or the fill of an image. Each operation looks up the
 * component it needs and returns an empty list when that is absent. The enter forms write the
 * start value immediately, the close forms leave the current value alone, and both pass the end
 * value to sizeTo or fillTo, which build the tween from a getter and a setter.
 */
#include "ui/UISizeEffect.h"

#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/UITools.h"

namespace game {

namespace {
using engine::ui::Image;
using engine::ui::RectTransform;

engine::Tween sizeTo(RectTransform* r, engine::Vec2 to, float atime) {
    // The lambdas hold a handle instead of the raw pointer: if the rectangle goes while the tween
    // runs, the getter yields a zero size and the setter does nothing.
    engine::Handle<engine::Component> h(r);
    return engine::Tween::size(
        r,
        [h] {
            auto* rt = static_cast<RectTransform*>(h.get());
            return rt ? rt->sizeDelta() : engine::Vec2{};
        },
        [h](engine::Vec2 v) {
            if (auto* rt = static_cast<RectTransform*>(h.get())) rt->setSizeDelta(v);
        },
        to, atime);
}

engine::Tween fillTo(Image* img, float to, float atime) {
    engine::Handle<engine::Component> h(img);
    return engine::Tween::fill(
        img,
        [h] {
            auto* i = static_cast<Image*>(h.get());
            return i ? i->fillAmount() : 0.0f;
        },
        [h](float v) {
            if (auto* i = static_cast<Image*>(h.get())) i->setFillAmount(v);
        },
        to, atime);
}

RectTransform* rectOf(engine::Node* go, bool refresh) {
    if (!go) return nullptr;
    // Only the enter forms ask for this, because they take their end value from the size-delta
    // right afterwards.
    if (refresh) UITools::ResetAndUpdateAnchors(go);
    return go->getComponent<RectTransform>();
}
}  // namespace

std::vector<engine::Tween> UISizeEffect::WidthOnEnter(engine::Node* go, float from, float atime) {
    auto* r = rectOf(go, true);
    if (!r) return {};
    // Must be read before the next line overwrites it. With a size-delta of (300, 80) and from 20,
    // the rectangle jumps to (20, 0) and grows to (300, 0).
    const float width = r->sizeDelta().x;
    r->setSizeDelta({from, 0});
    return {sizeTo(r, {width, 0}, atime)};
}

std::vector<engine::Tween> UISizeEffect::WidthOnClose(engine::Node* go, float to, float atime) {
    auto* r = rectOf(go, false);
    if (!r) return {};
    return {sizeTo(r, {to, 0}, atime)};
}

std::vector<engine::Tween> UISizeEffect::HeightOnEnter(engine::Node* go, float from, float atime) {
    auto* r = rectOf(go, true);
    if (!r) return {};
    const float height = r->sizeDelta().y;
    r->setSizeDelta({0, from});
    return {sizeTo(r, {0, height}, atime)};
}

std::vector<engine::Tween> UISizeEffect::HeightOnClose(engine::Node* go, float to, float atime) {
    auto* r = rectOf(go, false);
    if (!r) return {};
    return {sizeTo(r, {0, to}, atime)};
}

std::vector<engine::Tween> UISizeEffect::FillOnEnter(engine::Node* go, float atime) {
    auto* img = go ? go->getComponent<Image>() : nullptr;
    if (!img) return {};
    img->setFillAmount(0);
    // The end is a full image, whatever the fill amount was before.
    return {fillTo(img, 1, atime)};
}

std::vector<engine::Tween> UISizeEffect::FillOnClose(engine::Node* go, float atime) {
    auto* img = go ? go->getComponent<Image>() : nullptr;
    if (!img) return {};
    return {fillTo(img, 0, atime)};
}

}  // namespace game
