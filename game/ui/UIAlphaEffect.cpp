/*
 * Starts one tween on the node's Graphic and returns it in a vector, which is empty when the node
 * is null or no Graphic is found. Both directions look the graphic up through a handle at every
 * step, so a step that finds it gone does nothing.
 */
#include "ui/UIAlphaEffect.h"

#include "engine/Node.h"
#include "engine/ui/Graphic.h"

namespace game {

namespace {
engine::ui::Graphic* graphicOf(engine::Node* go) {
    return go ? go->getComponent<engine::ui::Graphic>() : nullptr;
}

// The value is handed over on each update only, so nothing changes before the delay ends.
engine::Tween fade(engine::ui::Graphic* g, float from, float to, float atime) {
    engine::Handle<engine::Component> h(g);
    return engine::Tween::value(from, to, atime,
                                [h](float a) {
                                    if (auto* gr = static_cast<engine::ui::Graphic*>(h.get()))
                                        gr->setAlpha(a);
                                })
        .setTarget(g);
}
}  // namespace

std::vector<engine::Tween> UIAlphaEffect::OnEnter(engine::Node* go, float alphafrom, float atime) {
    auto* g = graphicOf(go);
    if (!g) return {};
    return {fade(g, alphafrom, 1.0f, atime)};
}

// Unlike OnEnter, no start value is passed: the tween gets the current colour from the getter and
// writes whole colours back through the setter.
std::vector<engine::Tween> UIAlphaEffect::OnClose(engine::Node* go, float alphato, float atime) {
    auto* g = graphicOf(go);
    if (!g) return {};
    engine::Handle<engine::Component> h(g);
    return {engine::Tween::alpha(
        g,
        [h] {
            auto* gr = static_cast<engine::ui::Graphic*>(h.get());
            return gr ? gr->color() : engine::Color{};
        },
        [h](engine::Color c) {
            if (auto* gr = static_cast<engine::ui::Graphic*>(h.get())) gr->setColor(c);
        },
        alphato, atime)};
}

}  // namespace game
